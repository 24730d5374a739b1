/*
 * Defines three grass modes and their text names for the serialization code. OGOptimizationConfig
 * starts from Animated, not from the zero value Without.
 */
#pragma once
// How the low-end level set-up draws grass.

#include <array>
#include <string_view>
#include <utility>

#include "Game/Utils/Serialization/EnumNames.h"

namespace Game::Core::Config::ABConfigs {

enum class OGGrassMode : int {
    Without = 0,
    Static = 1,
    Animated = 2,
};

}  // namespace Game::Core::Config::ABConfigs

template <>
struct Game::Utils::Serialization::EnumNames<Game::Core::Config::ABConfigs::OGGrassMode> {
    using E = Game::Core::Config::ABConfigs::OGGrassMode;
    static constexpr bool isFlags = false;
    // Marks that an unrecognised name keeps the member's default, which for grass_mode is
    // Animated; the JoystickType table does not declare this.
    static constexpr bool unknownNameKeepsDefault = true;
    static constexpr std::array<std::pair<E, std::string_view>, 3> values{{
        {E::Without, "Without"},
        {E::Static, "Static"},
        {E::Animated, "Animated"},
    }};
};
