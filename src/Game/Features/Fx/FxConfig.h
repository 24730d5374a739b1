#pragma once
// A/B record: four switches between the older and the newer effect looks.

#include <string_view>

namespace Game::Features::Fx {

struct FxConfig {
    static constexpr std::string_view ClassName = "FxConfig";

    bool UseNewPlaneWindTrails = false;
    bool UseNewCameraSpeedEffects = false;
    bool UseNewSlingshotUpgrade = false;
    bool UseNewPlaneUpgrade = false;

    static void Fields(auto& self, auto& v) {
        v("UseNewPlaneWindTrails", self.UseNewPlaneWindTrails);
        v("UseNewCameraSpeedEffects", self.UseNewCameraSpeedEffects);
        v("UseNewSlingshotUpgrade", self.UseNewSlingshotUpgrade);
        v("UseNewPlaneUpgrade", self.UseNewPlaneUpgrade);
    }
};

}  // namespace Game::Features::Fx
