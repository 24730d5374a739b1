/*
 * Holds one optional pose for each virtual camera, all of them filled with defaults in a new
 * record.
 */
#pragma once
// Poses of the five gameplay virtual cameras; a missing record restores the pose the camera has in
// the scene.

#include <optional>

#include "Game/Features/GameplayCamera/Config/GameplayCameraTransformConfig.h"

namespace Game::Features::GameplayCamera::Config {

struct GameplayCameraVirtualCamerasConfig {
    std::optional<GameplayCameraTransformConfig> Upgrade =
        GameplayCameraTransformConfig({12.630005f, 6.2f, 29.300003f}, {0.0f, 216.8f, 0.0f}, 61.33052f);
    // Yaw 180 makes this camera look back from z = 55, while the Slingshot pose looks forward from
    // z = -34.56.
    std::optional<GameplayCameraTransformConfig> SlingshotTierUpgrade =
        GameplayCameraTransformConfig({0.0f, 25.0f, 55.0f}, {22.5f, 180.0f, 0.0f}, 61.33052f);
    std::optional<GameplayCameraTransformConfig> Slingshot =
        GameplayCameraTransformConfig({0.0f, 21.53f, -34.56f}, {22.5f, 0.0f, 0.0f}, 61.33052f);
    std::optional<GameplayCameraTransformConfig> Fly =
        GameplayCameraTransformConfig({0.00020785257f, 20.943527f, -24.09594f}, {22.5f, 0.0f, 0.0f}, 60.0f);
    // The field of view is a lower bound: the controller raises it to SpeedMaxFov, so 75 becomes
    // 80 with the default parameters.
    std::optional<GameplayCameraTransformConfig> RocketsBoost =
        GameplayCameraTransformConfig({0.0f, 0.0f, 0.0f}, {7.5f, 0.0f, 0.0f}, 75.0f);

    // The optionals are visited whole, so an absent pose stays distinct from a pose of zeros.
    static void Fields(auto& self, auto& v) {
        v("Upgrade", self.Upgrade);
        v("SlingshotTierUpgrade", self.SlingshotTierUpgrade);
        v("Slingshot", self.Slingshot);
        v("Fly", self.Fly);
        v("RocketsBoost", self.RocketsBoost);
    }
};

}  // namespace Game::Features::GameplayCamera::Config
