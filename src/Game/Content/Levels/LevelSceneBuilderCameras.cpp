// The camera rig of a level and the plane on its slingshot. The rig is the gameplay cameras' own
// (GameplayCameraRigBuilder), placed at the plane's creation point; the upgrade camera is on, as a
// level opens on the upgrade screen.

#include <cmath>
#include <limits>

#include "Game/Content/Cameras/GameplayCameraRigBuilder.h"
#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Others/Others/SlingshotConnection.h"
#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "engine/Audio/AudioListener.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/RigCamera.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/LineRenderer.h"

namespace Game::Content::Levels {

using Engine::GameObject;
using Engine::Mathf;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

// Sets up the view of a level and, through SpawnPlane, an optional plane at rest with its ropes.
// Both methods work from createPlanePoint: the camera rig is built on it and the plane is
// instantiated under it, so that point must exist before either runs. What they make is recorded
// in the shared references component. SpawnPlane also needs the pole anchors there, since each
// rope runs from an anchor to the plane's connection point.
void LevelSceneBuilder::BuildCameras() {
    Cameras::GameplayCameraRig rig = Cameras::GameplayCameraRigBuilder::Build(_refs->createPlanePoint.get());
    // The ears of the level ride with the picture.
    rig.camera->gameObject()->AddComponent<Engine::AudioListener>();
    _refs->mainCamera = rig.camera;
    _refs->cameraBrain = rig.brain;
    _refs->gameplayCameraController = rig.controller;
    _refs->upgradeModeVirtualCamera = rig.upgrade;
    _refs->slingshotModeVirtualCamera = rig.slingshot;
    _refs->flyModeVirtualCamera = rig.fly;
    _refs->rocketsBoostVirtualCamera = rig.rocketsBoost;
    _refs->slingshotTierUpgradeVirtualCamera = rig.slingshotTierUpgrade;
    // Until the brain's first step the picture is already the upgrade camera's.
    if (Transform* upgrade = rig.upgrade != nullptr ? rig.upgrade->rigTransform() : nullptr)
        rig.camera->transform()->SetPositionAndRotation(upgrade->position(), upgrade->rotation());
    // The pose alone would leave the first picture with the camera's own field of view, so the
    // upgrade camera's lens is copied as well.
    if (rig.upgrade != nullptr && rig.upgrade->rig() != nullptr)
        rig.camera->fieldOfView = rig.upgrade->rig()->lens.fieldOfView;
}

// Picks the tier's template, instantiates it, lifts or lowers it onto the deck, then ties the
// ropes. If no tier is listed, the template is unregistered or instantiation gives null, it
// returns before touching the plane and planeTier references.
void LevelSceneBuilder::SpawnPlane(int tier) {
    const auto& tiers = _level->planeTiers;
    if (tiers.empty()) {
        Engine::Debug::LogWarning("[Levels] level \"" + _level->levelName +
                                  "\" names no plane tiers; no plane");
        return;
    }
    // With three tiers, 7 becomes 2 and -1 becomes 0, so a request for the level's defaultTier
    // must be resolved before the call. The empty check above keeps the upper bound from falling
    // to -1.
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
        // The three low bits of i choose the signs of x, y and z: i = 5 gives +x, -y, +z. All
        // eight corners are tested in world space because a rotated box can have any of them
        // lowest.
        for (int i = 0; i < 8; ++i) {
            Vector3 corner{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y),
                           c.z + ((i & 4) ? h.z : -h.z)};
            lowest = Mathf::Min(lowest, bt->TransformPoint(corner).y);
        }
    }
    // Without a box collider, lowest stays infinite and the plane keeps the point's height.
    // Otherwise, with the deck top at 3.0 and the lowest corner at 2.5, it rises 0.52, leaving a
    // 0.02 gap. World space keeps the move vertical however the point is rotated.
    if (std::isfinite(lowest))
        plane->transform()->Translate({0.0f, DeckTop() + 0.02f - lowest, 0.0f}, Engine::Space::World);

    auto* vehicle = plane->GetComponent<Features::PlaneFlight::PlaneVehicle>();
    _refs->plane = vehicle;
    // The clamped tier is stored, not the one requested.
    _refs->planeTier = tier;
    // The ropes, right pole first, from the pole anchors to the plane's rope attachment point.
    Transform* connection = nullptr;
    if (auto* model = plane->GetComponentInChildren<Models::PlaneModels::PlaneModel>(true))
        if (model->planeModelPoints) connection = model->planeModelPoints->connectionPoint.get();
    // A plane without a connection point stays in place, just without ropes.
    if (connection == nullptr) return;
    const auto& st = _level->look.structures;
    Engine::Color ropeColour =
        Colour(st.ropeColor, Engine::Color(0.23f, 0.16f, 0.12f), "look.structures.ropeColor");
    for (bool right : {true, false}) {
        Transform* anchor = (right ? _refs->rightSlingshotPoleSlingshotConnectionParent
                                   : _refs->leftSlingshotPoleSlingshotConnectionParent)
                                .get();
        // A missing anchor costs only its own side's rope.
        if (anchor == nullptr) continue;
        GameObject* go = GameObject::Create("SlingshotRope", anchor);
        auto* rope = go->AddComponent<Others::Others::SlingshotConnection>();
        rope->slingshotName = "Rope";
        auto* line = go->AddComponent<Engine::LineRenderer>();
        line->widthMultiplier = 0.16f;
        line->SetColors(ropeColour, ropeColour);
        line->SetSharedMaterial(_materials.Unlit(Engine::Color::white()));
        rope->meshRenderer = line;
        rope->Setup(anchor, connection);
        (right ? _refs->rightSlingshotConnection : _refs->leftSlingshotConnection) = rope;
    }
}

}  // namespace Game::Content::Levels
