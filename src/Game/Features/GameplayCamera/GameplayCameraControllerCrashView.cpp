// The crash view: what the live flight camera does once the plane has crashed, on top of the
// crash framing's targets. A fly camera has no aim of its own (its pitch is fixed), so without
// one it would keep looking where the flight looked and lose the wreck and the pole; it gets an
// aim that keeps its look-at target in the lower middle of the picture. The lens stays as the
// flight left it. After the rig has placed the camera each frame it is kept above the ground
// below it (a chase offset sits under the hillside behind a wreck on a slope).

#include <algorithm>
#include <cmath>

#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Markers/PlanePartColliderMarker.h"
#include "engine/CameraRig/ComposerAim.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"

namespace Game::Features::GameplayCamera {

using Engine::Vector3;

void GameplayCameraController::BeginCrashView(VirtualCamera* camera) {
    if (camera == nullptr || camera->rig() == nullptr) return;
    if (_crashViewCamera.get() == camera) return;
    EndCrashView();
    _crashViewCamera = camera;
    Engine::RigCamera* rig = camera->rig();
    if (camera->composer() == nullptr && camera->lookAtAim() == nullptr) {
        auto* aim = rig->gameObject()->AddComponent<Engine::ComposerAim>();
        aim->screenX = 0.5f;
        aim->screenY = CrashViewScreenY;
        aim->horizontalDamping = aim->verticalDamping = 0.3f;
        aim->deadZoneWidth = aim->deadZoneHeight = 0.0f;
        aim->softZoneWidth = aim->softZoneHeight = 0.6f;
        _crashViewAim = aim;
    }
    _crashViewSystem =
        Engine::FrameLoop::AddSystem(Engine::FramePhase::LateUpdate, Engine::CameraBrain::kSystemOrder + 1,
                                     [this] { KeepCrashViewAboveGround(); });
}

void GameplayCameraController::BeginCrashViewOfLiveCamera() {
    // A chase camera that follows the wreck without looking at anything would let it drop out of
    // the picture; it looks at what it follows.
    VirtualCamera* live = LiveFlightCamera();
    if (live == nullptr || live->rig() == nullptr) return;
    Engine::RigCamera* rig = live->rig();
    if (rig->lookAt.get() == nullptr) rig->lookAt = rig->follow.get();
    BeginCrashView(live);
}

void GameplayCameraController::EndCrashView() {
    _crashViewSystem.Reset();
    if (Engine::ComposerAim* aim = _crashViewAim.get()) {
        aim->SetEnabled(false);
        Engine::Object::Destroy(aim);
    }
    _crashViewAim = nullptr;
    _crashViewCamera = nullptr;
}

std::optional<float> GameplayCameraController::CrashViewGroundHeight(Vector3 at) {
    const Vector3 origin{at.x, at.y + CrashViewProbeHeight, at.z};
    int n = Engine::Physics::RaycastNonAlloc(origin, Vector3::down(), _crashViewHits, Engine::Mathf::Infinity,
                                             Engine::Physics::DefaultRaycastLayers,
                                             Engine::QueryTriggerInteraction::Ignore);
    std::optional<float> ground;
    for (int i = 0; i < n; ++i) {
        const Engine::RaycastHit& hit = _crashViewHits[static_cast<size_t>(i)];
        if (hit.collider == nullptr) continue;
        // The wreck and its loose parts are what the camera looks at, not what it stands on.
        if (hit.collider->GetComponentInParent<Markers::PlanePartColliderMarker>(true) != nullptr) continue;
        if (!ground || hit.point.y > *ground) ground = hit.point.y;
    }
    return ground;
}

void GameplayCameraController::KeepCrashViewAboveGround() {
    Engine::CameraBrain* brain = cameraBrain.get();
    VirtualCamera* camera = _crashViewCamera.get();
    if (brain == nullptr || camera == nullptr || camera->rig() == nullptr) return;
    if (brain->activeVirtualCamera() != camera->rig() || brain->isBlending()) return;
    Engine::Transform* shown = brain->transform();
    const Vector3 position = shown->position();
    const std::optional<float> ground = CrashViewGroundHeight(position);
    if (!ground || position.y >= *ground + CrashViewGroundClearance) return;
    const Vector3 lifted{position.x, *ground + CrashViewGroundClearance, position.z};
    Engine::Quaternion rotation = shown->rotation();
    // Turned by as much as the lift moved the target in the picture, so the framing holds.
    if (Engine::Transform* target = camera->rig()->lookAt.get()) {
        Vector3 before = target->position() - position, after = target->position() - lifted;
        if (before.sqrMagnitude() > 1e-6f && after.sqrMagnitude() > 1e-6f)
            rotation = Engine::Quaternion::FromToRotation(before, after) * rotation;
    }
    shown->SetPositionAndRotation(lifted, rotation);
}

}  // namespace Game::Features::GameplayCamera
