// The camera rig of a level and the plane on its slingshot.
//
// The five virtual cameras hang under "CameraRig" at the slingshot, at the places the gameplay
// camera configuration gives them by default, so that the level looks right with or without a
// configuration. The upgrade camera is on: a level opens on the upgrade screen.

#include <limits>

#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Levels/LevelStartDirector.h"
#include "Game/Content/Levels/SlingshotRopeVisual.h"
#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "engine/Audio/AudioListener.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/CameraRig/NoiseComponent.h"
#include "engine/CameraRig/NoiseProfile.h"
#include "engine/CameraRig/RigCamera.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/Camera.h"

namespace Game::Content::Levels {

using Engine::GameObject;
using Engine::Mathf;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using Others::VirtualCamera::VirtualCamera;

namespace {

constexpr float kFarClip = 2600.0f;

struct CameraPose {
    const char* name;
    Vector3 position;
    Vector3 euler;
    float fieldOfView;
};

// The gameplay camera configuration's defaults (local to the slingshot).
constexpr CameraPose kUpgrade{
    "UpgradeCamera", LevelSceneBuilder::kUpgradeCameraPosition, {0.0f, 216.8f, 0.0f}, 61.33052f};
constexpr CameraPose kSlingshot{"SlingshotCamera", {0.0f, 21.53f, -34.56f}, {22.5f, 0.0f, 0.0f}, 61.33052f};
constexpr CameraPose kFly{"FlyCamera", {0.00020785257f, 20.943527f, -24.09594f}, {22.5f, 0.0f, 0.0f}, 60.0f};
constexpr CameraPose kRocketsBoost{"RocketsBoostCamera", {0.0f, 0.0f, 0.0f}, {7.5f, 0.0f, 0.0f}, 75.0f};
constexpr CameraPose kSlingshotTierUpgrade{
    "SlingshotTierUpgradeCamera", {0.0f, 25.0f, 55.0f}, {22.5f, 180.0f, 0.0f}, 61.33052f};

struct BodySettings {
    Vector3 offset;
    float xDamping, yDamping, zDamping;
};

VirtualCamera* MakeVirtualCamera(const CameraPose& pose, Transform* parent, const BodySettings* body,
                                 bool noise) {
    GameObject* go = GameObject::Create(pose.name, parent);
    go->transform()->SetLocalPositionAndRotation(pose.position, Quaternion::Euler(pose.euler));
    auto* rig = go->AddComponent<Engine::RigCamera>();
    rig->lens.fieldOfView = pose.fieldOfView;
    rig->lens.farClipPlane = kFarClip;
    if (body != nullptr) {
        auto* follow = go->AddComponent<Engine::FollowBody>();
        follow->followOffset = body->offset;
        follow->bindingMode = Engine::FollowBindingMode::LockToTargetWithWorldUp;
        follow->xDamping = body->xDamping;
        follow->yDamping = body->yDamping;
        follow->zDamping = body->zDamping;
    }
    if (noise) {
        auto* n = go->AddComponent<Engine::NoiseComponent>();
        n->amplitudeGain = 0.0f;
        n->frequencyGain = 0.0f;
    }
    rig->SetEnabled(false);
    auto* handle = go->AddComponent<VirtualCamera>();
    handle->virtualCamera = rig;
    return handle;
}

}  // namespace

void LevelSceneBuilder::BuildCameras() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->fieldOfView = kUpgrade.fieldOfView;
    camera->farClipPlane = kFarClip;
    camera->nearClipPlane = 0.3f;
    auto* brain = cameraObject->AddComponent<Engine::CameraBrain>();
    brain->defaultBlend = Engine::CameraBlendDefinition(Engine::CameraBlendStyle::EaseInOut, 1.0f);
    cameraObject->AddComponent<Engine::AudioListener>();
    // Until the brain's first step, the camera already looks from the upgrade camera's place.
    Vector3 slingshot = _refs->slingshotPolesParent->position();
    cameraObject->transform()->SetPositionAndRotation(slingshot + kUpgrade.position,
                                                      Quaternion::Euler(kUpgrade.euler));

    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetPosition(slingshot);
    Transform* t = rig->transform();
    // The slingshot camera sits behind and above the plane at rest; the flight cameras chase it.
    float planeZ = _level->launchPlatform.planeZ;
    BodySettings slingshotBody{kSlingshot.position - Vector3{0.0f, 1.0f, planeZ}, 0.6f, 0.6f, 0.6f};
    BodySettings flyBody{{0.0f, 20.0f, -35.0f}, 0.4f, 0.7f, 0.25f};
    BodySettings rocketsBody{{0.0f, 9.0f, -24.0f}, 0.3f, 0.5f, 0.2f};
    VirtualCamera* upgrade = MakeVirtualCamera(kUpgrade, t, nullptr, false);
    VirtualCamera* sling = MakeVirtualCamera(kSlingshot, t, &slingshotBody, true);
    VirtualCamera* fly = MakeVirtualCamera(kFly, t, &flyBody, true);
    VirtualCamera* rockets = MakeVirtualCamera(kRocketsBoost, t, &rocketsBody, true);
    VirtualCamera* tier = MakeVirtualCamera(kSlingshotTierUpgrade, t, nullptr, false);
    upgrade->virtualCamera->SetEnabled(true);

    GameObject* holder = GameObject::Create("GameplayCamera");
    auto* controller = holder->AddComponent<Features::GameplayCamera::GameplayCameraController>();
    controller->gameplayCamera = camera;
    controller->cameraBrain = brain;
    controller->upgradeModeVirtualCamera = upgrade;
    controller->slingshotModeVirtualCamera = sling;
    controller->flyModeVirtualCamera = fly;
    controller->rocketsBoostVirtualCamera = rockets;
    controller->slingshotTierUpgradeVirtualCamera = tier;
    controller->boostNoiseProfile = Engine::NoiseProfile::Shake6D();

    _refs->mainCamera = camera;
    _refs->cameraBrain = brain;
    _refs->gameplayCameraController = controller;
    _refs->upgradeModeVirtualCamera = upgrade;
    _refs->slingshotModeVirtualCamera = sling;
    _refs->flyModeVirtualCamera = fly;
    _refs->rocketsBoostVirtualCamera = rockets;
    _refs->slingshotTierUpgradeVirtualCamera = tier;

    auto* director = _refs->gameObject()->AddComponent<LevelStartDirector>();
    director->references = _refs;
}

void LevelSceneBuilder::SpawnPlane(int tier) {
    const auto& tiers = _level->planeTiers;
    if (tiers.empty()) {
        Engine::Debug::LogWarning("[Levels] level \"" + _level->levelName +
                                  "\" names no plane tiers; no plane");
        return;
    }
    tier = Mathf::Clamp(tier, 0, static_cast<int>(tiers.size()) - 1);
    const std::string& name = tiers[static_cast<size_t>(tier)];
    if (!Engine::Templates::IsRegistered(name)) {
        Engine::Debug::LogError("[Levels] plane template \"" + name + "\" of engine tier " +
                                std::to_string(tier) + " is not registered; the level has no plane");
        return;
    }
    Transform* point = _refs->createPlanePoint.get();
    GameObject* plane = Engine::Templates::Instantiate(name, point->position(), point->rotation(), point);
    if (plane == nullptr) return;

    // Rest the plane on the deck: its lowest collider just touches it.
    float lowest = std::numeric_limits<float>::infinity();
    for (auto* box : plane->GetComponentsInChildren<Engine::BoxCollider>(true)) {
        Transform* bt = box->transform();
        Vector3 c = box->center(), h = box->size() * 0.5f;
        for (int i = 0; i < 8; ++i) {
            Vector3 corner{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y),
                           c.z + ((i & 4) ? h.z : -h.z)};
            lowest = Mathf::Min(lowest, bt->TransformPoint(corner).y);
        }
    }
    if (std::isfinite(lowest))
        plane->transform()->Translate({0.0f, DeckTop() + 0.02f - lowest, 0.0f}, Engine::Space::World);

    auto* vehicle = plane->GetComponent<Features::PlaneFlight::PlaneVehicle>();
    _refs->plane = vehicle;
    _refs->planeTier = tier;
    Transform* connection = nullptr;
    if (auto* model = plane->GetComponentInChildren<Models::PlaneModels::PlaneModel>(true))
        if (model->planeModelPoints) connection = model->planeModelPoints->connectionPoint.get();
    for (Transform* anchor : {_refs->leftSlingshotPoleSlingshotConnectionParent.get(),
                              _refs->rightSlingshotPoleSlingshotConnectionParent.get()}) {
        if (anchor == nullptr) continue;
        if (auto* rope = anchor->gameObject()->GetComponent<SlingshotRopeVisual>()) {
            rope->target = connection;
            rope->plane = vehicle;
            rope->Refresh();
        }
    }
}

}  // namespace Game::Content::Levels
