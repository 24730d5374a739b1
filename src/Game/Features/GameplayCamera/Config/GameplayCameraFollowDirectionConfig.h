/*
 * Pairs the follow mode with the settings of its advanced variant.
 */
#pragma once
// How the flight cameras follow the plane.

#include <optional>

#include "Game/Features/GameplayCamera/Config/GameplayCameraAdvancedPlaneFollowingConfig.h"
#include "Game/Features/GameplayCamera/Config/GameplayCameraFollowMode.h"

namespace Game::Features::GameplayCamera::Config {

struct GameplayCameraFollowDirectionConfig {
    GameplayCameraFollowMode Mode = GameplayCameraFollowMode::PlaneFollowing;
    // Filled by default although Mode starts as PlaneFollowing, so a value here does not mean that
    // the advanced mode is selected; Mode says that.
    std::optional<GameplayCameraAdvancedPlaneFollowingConfig> AdvancedPlaneFollowing =
        GameplayCameraAdvancedPlaneFollowingConfig{};

    static void Fields(auto& self, auto& v) {
        v("Mode", self.Mode);
        v("AdvancedPlaneFollowing", self.AdvancedPlaneFollowing);
    }
};

}  // namespace Game::Features::GameplayCamera::Config
