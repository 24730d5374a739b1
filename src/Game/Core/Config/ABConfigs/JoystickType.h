/*
 * Defines the joystick variants and the table that ties each value to its text, which
 * JoystickConfig::GetJoystickType searches by name.
 */
#pragma once
// The joystick variants of the flight controls.

#include <array>
#include <string_view>
#include <utility>

#include "Game/Utils/Serialization/EnumNames.h"

namespace Game::Core::Config::ABConfigs {

enum class JoystickType : int {
    // Number texts are cast straight to these values, so renumbering changes what a configured "4"
    // selects.
    Control = 0,
    Visible = 1,
    Wheel = 2,
    Big = 3,
    StaticWheel = 4,
    RedBulb = 5,
    Sky = 6,
    Console = 7,
};

}  // namespace Game::Core::Config::ABConfigs

template <>
struct Game::Utils::Serialization::EnumNames<Game::Core::Config::ABConfigs::JoystickType> {
    using E = Game::Core::Config::ABConfigs::JoystickType;
    // Values are consecutive numbers, not bits: 3 is Big, not Visible plus Wheel.
    static constexpr bool isFlags = false;
    static constexpr std::array<std::pair<E, std::string_view>, 8> values{{
        {E::Control, "Control"},
        {E::Visible, "Visible"},
        {E::Wheel, "Wheel"},
        {E::Big, "Big"},
        {E::StaticWheel, "StaticWheel"},
        {E::RedBulb, "RedBulb"},
        {E::Sky, "Sky"},
        {E::Console, "Console"},
    }};
};
