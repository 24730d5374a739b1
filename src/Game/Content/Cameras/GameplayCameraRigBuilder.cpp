/*
 * Builds the main camera with its brain, a set of virtual cameras under one parent, and the
 * controller that refers to them all. Each virtual camera is made by one helper from a pose
 * constant and two switches: whether it chases a target and whether it starts enabled. The
 * pointers are collected in the returned rig and copied from there into the controller. The
 * controller's object is inactive while this happens, so it wakes with its references set.
 */
#include "Game/Content/Cameras/GameplayCameraRigBuilder.h"

#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/CameraRig/NoiseComponent.h"
#include "engine/CameraRig/RigCamera.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Camera.h"

namespace Game::Content::Cameras {

using Engine::GameObject;
using Engine::Vector3;
using Others::VirtualCamera::VirtualCamera;

namespace {

// Angles and field of view are in degrees. For a chase camera the position is used twice: as the
// starting local position and as the follow offset.
struct Pose {
    Vector3 position;
    Vector3 euler;
    float fieldOfView;
};

// Local to the launch point. Kept equal to content/Configs/GameplayCameraConfig.json.
constexpr Pose kSlingshot{{0.0f, 6.5f, -15.0f}, {16.0f, 0.0f, 0.0f}, 60.0f};
// The yaw turns the camera back to the launch point: from x 8.5 and z 10.75 the direction to the
// origin is 180 + atan(8.5 / 10.75), about 218.3 degrees.
constexpr Pose kUpgrade{{8.5f, 3.6f, 10.75f}, {21.0f, 218.3f, 0.0f}, 55.0f};
constexpr Pose kFly{{0.0f, 7.0f, -17.0f}, {14.0f, 0.0f, 0.0f}, 60.0f};
// Same place as kFly, so changing between the two moves nothing: the pitch drops from 14 to 12
// degrees and the view widens from 60 to 75.
constexpr Pose kRocketsBoost{{0.0f, 7.0f, -17.0f}, {12.0f, 0.0f, 0.0f}, 75.0f};
constexpr Pose kSlingshotTierUpgrade{{0.0f, 6.0f, 16.0f}, {14.0f, 180.0f, 0.0f}, 60.0f};

VirtualCamera* MakeCamera(const char* name, Engine::Transform* parent, const Pose& pose, bool chase,
                          bool on) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pose.position);
    go->transform()->SetLocalEulerAngles(pose.euler);
    auto* rig = go->AddComponent<Engine::RigCamera>();
    rig->lens.fieldOfView = pose.fieldOfView;
    rig->lens.nearClipPlane = 0.3f;
    rig->lens.farClipPlane = 1500.0f;
    if (chase) {
        // Behind and above the plane, heading with it but never rolling; a little lag on every
        // axis, most on height so climbs and dives read on screen.
        auto* body = go->AddComponent<Engine::FollowBody>();
        // The offset is measured from the followed target, whereas the same numbers in the local
        // position above are measured from the launch point.
        body->followOffset = pose.position;
        body->bindingMode = Engine::FollowBindingMode::LockToTargetWithWorldUp;
        body->xDamping = 0.6f;
        body->yDamping = 0.9f;
        body->zDamping = 0.35f;
        body->yawDamping = 0.5f;
        auto* noise = go->AddComponent<Engine::NoiseComponent>();
        // Zero gains keep the component still, so a chase camera does not shake until something
        // raises them.
        noise->amplitudeGain = 0.0f;
        noise->frequencyGain = 0.0f;
    }
    rig->SetEnabled(on);
    auto* handle = go->AddComponent<VirtualCamera>();
    handle->virtualCamera = rig;
    return handle;
}

}  // namespace

GameplayCameraRig GameplayCameraRigBuilder::Build(Engine::Transform* launchPoint) {
    GameplayCameraRig rig;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    rig.camera = cameraObject->AddComponent<Engine::Camera>();
    rig.camera->nearClipPlane = 0.3f;
    rig.camera->farClipPlane = 1500.0f;
    rig.brain = cameraObject->AddComponent<Engine::CameraBrain>();
    rig.brain->defaultBlend =
        Engine::CameraBlendDefinition(Engine::CameraBlendStyle::EaseInOut, DEFAULT_BLEND_SECONDS);

    GameObject* cameras = GameObject::Create("GameplayCameras", launchPoint);
    Engine::Transform* parent = cameras->transform();
    // The two flags are chase, then on. Only the upgrade camera passes true for the second, so
    // exactly one virtual camera is enabled at the start.
    rig.slingshot = MakeCamera("SlingshotCamera", parent, kSlingshot, false, false);
    rig.upgrade = MakeCamera("UpgradeCamera", parent, kUpgrade, false, true);
    rig.fly = MakeCamera("FlyCamera", parent, kFly, true, false);
    rig.rocketsBoost = MakeCamera("RocketsBoostCamera", parent, kRocketsBoost, true, false);
    rig.slingshotTierUpgrade =
        MakeCamera("SlingshotTierUpgradeCamera", parent, kSlingshotTierUpgrade, false, false);

    GameObject* holder = GameObject::Create("GameplayCameraController");
    // Must come before AddComponent: on an active object the controller could wake while the
    // fields below are still null.
    holder->SetActive(false);
    auto* controller = holder->AddComponent<Features::GameplayCamera::GameplayCameraController>();
    controller->gameplayCamera = rig.camera;
    controller->cameraBrain = rig.brain;
    controller->slingshotModeVirtualCamera = rig.slingshot;
    controller->upgradeModeVirtualCamera = rig.upgrade;
    controller->flyModeVirtualCamera = rig.fly;
    controller->rocketsBoostVirtualCamera = rig.rocketsBoost;
    controller->slingshotTierUpgradeVirtualCamera = rig.slingshotTierUpgrade;
    controller->boostNoiseProfile = Engine::NoiseProfile::Shake6D();
    holder->SetActive(true);
    rig.controller = controller;
    return rig;
}

}  // namespace Game::Content::Cameras
