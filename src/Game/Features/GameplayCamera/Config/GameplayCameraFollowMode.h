/*
 * Defines the follow modes and the names they carry in serialized data.
 */
#pragma once
// How the flight cameras follow the plane.

#include <array>
#include <string_view>
#include <utility>

#include "Game/Utils/Serialization/EnumNames.h"

namespace Game::Features::GameplayCamera::Config {

enum class GameplayCameraFollowMode : int {
    PlaneFollowing = 0,
    TargetDirection = 1,
    AdvancedPlaneFollowing = 2,
};

}  // namespace Game::Features::GameplayCamera::Config

// A new mode needs its own pair here and a larger array size; four pairs in an array of three
// would not compile.
template <>
struct Game::Utils::Serialization::EnumNames<
    Game::Features::GameplayCamera::Config::GameplayCameraFollowMode> {
    using E = Game::Features::GameplayCamera::Config::GameplayCameraFollowMode;
    // The values are plain alternatives and not bits to be combined.
    static constexpr bool isFlags = false;
    static constexpr std::array<std::pair<E, std::string_view>, 3> values{{
        {E::PlaneFollowing, "PlaneFollowing"},
        {E::TargetDirection, "TargetDirection"},
        {E::AdvancedPlaneFollowing, "AdvancedPlaneFollowing"},
    }};
};
