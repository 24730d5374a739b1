#pragma once
// A/B record: which joystick the flight uses, by the name of a JoystickType (a number text gives
// that value; anything else Control).

#include <string>
#include <string_view>

#include "Game/Core/Config/ABConfigs/JoystickType.h"

namespace Game::Core::Config::ABConfigs {

struct JoystickConfig {
    static constexpr std::string_view ClassName = "JoystickConfig";

    std::string joystickTypeString;

    using JoystickType = ::Game::Core::Config::ABConfigs::JoystickType;

    /// The joystick named by joystickTypeString; Control for an empty or unknown name.
    JoystickType GetJoystickType() const;

    static void Fields(auto& self, auto& v) { v("joystickTypeString", self.joystickTypeString); }
};

}  // namespace Game::Core::Config::ABConfigs
