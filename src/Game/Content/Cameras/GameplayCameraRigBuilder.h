#pragma once
// GameplayCameraRigBuilder: builds a level's gameplay cameras with the scene settings the
// configuration does not carry (bodies, damping, noise, the brain's blend):
//
//   Main Camera                 Camera (tag MainCamera), CameraBrain
//   GameplayCameras             under the launch point; the poses below are local to it
//     SlingshotCamera           RigCamera, VirtualCamera (fixed pose behind the slingshot)
//     UpgradeCamera             RigCamera, VirtualCamera (fixed three-quarter view; on at start)
//     FlyCamera                 RigCamera, FollowBody, NoiseComponent, VirtualCamera
//     RocketsBoostCamera        RigCamera, FollowBody, NoiseComponent, VirtualCamera
//     SlingshotTierUpgradeCamera RigCamera, VirtualCamera (from ahead, looking back)
//   GameplayCameraController    GameplayCameraController with every reference set
//
// The poses and lenses match the built-in GameplayCameraConfig, so a level without a matching
// configuration entry frames the plane the same way. The controller's object is activated last,
// inside the scene builder's activation batch, so the scene injector gives it its services first.

#include "engine/Core/Transform.h"

namespace Engine {
class Camera;
class CameraBrain;
}  // namespace Engine
namespace Game::Others::VirtualCamera {
class VirtualCamera;
}
namespace Game::Features::GameplayCamera {
class GameplayCameraController;
}

namespace Game::Content::Cameras {

struct GameplayCameraRig {
    Engine::Camera* camera = nullptr;
    Engine::CameraBrain* brain = nullptr;
    Others::VirtualCamera::VirtualCamera* slingshot = nullptr;
    Others::VirtualCamera::VirtualCamera* upgrade = nullptr;
    Others::VirtualCamera::VirtualCamera* fly = nullptr;
    Others::VirtualCamera::VirtualCamera* rocketsBoost = nullptr;
    Others::VirtualCamera::VirtualCamera* slingshotTierUpgrade = nullptr;
    Features::GameplayCamera::GameplayCameraController* controller = nullptr;
};

class GameplayCameraRigBuilder {
public:
    /// Seconds of the brain's own blend (used when the configuration has no transition).
    static constexpr float DEFAULT_BLEND_SECONDS = 1.0f;

    /// Builds the rig in the active scene; launchPoint (may be null: the world origin) is where the
    /// plane sits on the slingshot, facing down the course (+z of launchPoint).
    static GameplayCameraRig Build(Engine::Transform* launchPoint);
};

}  // namespace Game::Content::Cameras
