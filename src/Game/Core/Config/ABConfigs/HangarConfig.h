#pragma once
// A/B record: the hangar screen and its rotating planes.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct HangarConfig {
    static constexpr std::string_view ClassName = "HangarConfig";

    bool enabled = false;
    bool planesRotating = false;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("planesRotating", self.planesRotating);
    }
};

}  // namespace Game::Core::Config::ABConfigs
