#pragma once
// A/B record: the joystick part of the first-flights tutorial: hand variant, the attempt it shows
// at and whether it waits for the wings.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct TutorialJoystickConfig {
    static constexpr std::string_view ClassName = "TutorialJoystickConfig";

    bool enabled = false;
    int32_t type = 0;
    int32_t showAtAttempt = -1;
    bool showAfterWings = false;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("type", self.type);
        v("showAtAttempt", self.showAtAttempt);
        v("showAfterWings", self.showAfterWings);
    }
};

}  // namespace Game::Core::Config::ABConfigs
