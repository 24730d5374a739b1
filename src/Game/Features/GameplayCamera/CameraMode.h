#pragma once

namespace Game::Features::GameplayCamera {

/// Which virtual camera the gameplay camera shows.
enum class CameraMode : int {
    Slingshot = 0,
    Upgrade = 1,
    Fly = 2,
    SlingshotTierUpgrade = 3,
    EngineTierUpgrade = 4,
};

}  // namespace Game::Features::GameplayCamera
