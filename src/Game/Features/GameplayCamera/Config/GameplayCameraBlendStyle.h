/*
 * Defines the blend curves of a camera switch and the names they carry in serialized data.
 */
#pragma once
// The blend curve of a camera switch.

#include <array>
#include <string_view>
#include <utility>

#include "Game/Utils/Serialization/EnumNames.h"

namespace Game::Features::GameplayCamera::Config {

// GameplayCameraController casts these numbers straight to Engine::CameraBlendStyle, so a
// renumbered entry here would select another engine blend.
enum class GameplayCameraBlendStyle : int {
    Cut = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    HardIn = 4,
    HardOut = 5,
    Linear = 6,
    Custom = 7,
};

}  // namespace Game::Features::GameplayCamera::Config

template <>
struct Game::Utils::Serialization::EnumNames<
    Game::Features::GameplayCamera::Config::GameplayCameraBlendStyle> {
    using E = Game::Features::GameplayCamera::Config::GameplayCameraBlendStyle;
    static constexpr bool isFlags = false;
    // The size must equal the number of styles: a larger one would add an entry with value 0 and
    // an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 8> values{{
        {E::Cut, "Cut"},
        {E::EaseInOut, "EaseInOut"},
        {E::EaseIn, "EaseIn"},
        {E::EaseOut, "EaseOut"},
        {E::HardIn, "HardIn"},
        {E::HardOut, "HardOut"},
        {E::Linear, "Linear"},
        {E::Custom, "Custom"},
    }};
};
