/*
 * Turns the configured joystick text into an enum value: trimmed text is tried as a number first,
 * then as an exact, case-sensitive name. "2" and "Wheel" both give Wheel, while "wheel" falls
 * through to Control.
 */
#include "Game/Core/Config/ABConfigs/JoystickConfig.h"

#include "Game/Utils/InvariantNumber.h"

namespace Game::Core::Config::ABConfigs {

JoystickType JoystickConfig::GetJoystickType() const {
    std::string_view text = Utils::InvariantNumber::Trim(joystickTypeString);
    if (auto number = Utils::InvariantNumber::ParseInt32(text)) return static_cast<JoystickType>(*number);
    for (const auto& [value, name] : Utils::Serialization::EnumNames<JoystickType>::values)
        if (name == text) return value;
    return JoystickType::Control;
}

}  // namespace Game::Core::Config::ABConfigs
