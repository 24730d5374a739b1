// The crash view: what the live flight camera does once the plane has crashed, on top of the
// crash framing's targets. A fly camera has no aim of its own (its pitch is fixed), so without
// one it would keep looking where the flight looked and lose the wreck and the pole; it gets an
// aim that keeps its look-at target in the lower middle of the picture. The lens closes to
// CrashFOV through the transition's blend while the camera backs away by as much as the lens
// narrows (the portrait picture is only about 26 degrees wide at 45: at the chase distance the
// wreck overflowed it), and after the rig has placed the camera each frame it is kept above the
// ground below it (a chase offset sits under the hillside behind a wreck on a slope).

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
    if (Engine::FollowBody* body = camera->body()) _crashViewOffset = body->followOffset;
    StartCrashLensBlend(*camera);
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
    if (_crashLensTween) StopCoroutine(_crashLensTween);
    _crashLensTween = {};
    if (VirtualCamera* camera = _crashViewCamera.get())
        if (Engine::FollowBody* body = camera->body(); body != nullptr && _crashViewOffset)
            body->followOffset = *_crashViewOffset;
    _crashViewOffset.reset();
    if (Engine::ComposerAim* aim = _crashViewAim.get()) {
        aim->SetEnabled(false);
        Engine::Object::Destroy(aim);
    }
    _crashViewAim = nullptr;
    _crashViewCamera = nullptr;
}

float GameplayCameraController::CrashFieldOfView() const {
    float fov = _cameraParams.CrashFOV;
    return std::isfinite(fov) ? Engine::Mathf::Clamp(fov, 1.0f, 179.0f) : 45.0f;
}

float GameplayCameraController::CrashViewBackOff(const VirtualCamera& camera, float crashFov) const {
    // The camera's own lens (not the speed zoom of the moment) is the framing the offset was made for.
    const VirtualCameraDefaults* d = GetDefaults(&camera);
    float own = d != nullptr && d->hasLens ? d->FieldOfView : camera.rig()->lens.fieldOfView;
    float narrow = std::tan(crashFov * 0.5f * Engine::Mathf::Deg2Rad);
    if (!(narrow > 1e-4f)) return 1.0f;
    float k = std::tan(Engine::Mathf::Clamp(own, 1.0f, 179.0f) * 0.5f * Engine::Mathf::Deg2Rad) / narrow;
    return Engine::Mathf::Clamp(k, 1.0f, CrashViewMaxBackOff);
}

void GameplayCameraController::StartCrashLensBlend(VirtualCamera& camera) {
    Engine::RigCamera& rig = *camera.rig();
    const float to = CrashFieldOfView();
    const float backOff = CrashViewBackOff(camera, to);
    float delay = 0.0f, duration = 0.0f;
    Engine::AnimationCurve curve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    if (_activeTransitionConfig) {
        delay = std::max(_activeTransitionConfig->DelaySeconds, 0.0f);
        duration = std::max(_activeTransitionConfig->DurationSeconds, 0.0f);
        if (_activeTransitionConfig->Curve) curve = *_activeTransitionConfig->Curve;
    }
    if ((delay <= 0.0f && duration <= 0.0f) || !isActiveAndEnabled()) {
        rig.lens.fieldOfView = to;
        if (Engine::FollowBody* body = camera.body(); body != nullptr && _crashViewOffset)
            body->followOffset = *_crashViewOffset * backOff;
        return;
    }
    _crashLensTween =
        StartCoroutine(CrashLensRoutine(&camera, to, backOff, delay, duration, std::move(curve)));
}

Engine::Routine GameplayCameraController::CrashLensRoutine(Engine::Ref<VirtualCamera> camera, float to,
                                                           float backOff, float delay, float duration,
                                                           Engine::AnimationCurve curve) {
    if (delay > 0.0f) co_await Engine::WaitForSeconds{delay};
    VirtualCamera* c = camera.get();
    if (c == nullptr || c->rig() == nullptr) co_return;
    const float from = c->rig()->lens.fieldOfView;
    const std::optional<Vector3> offset = _crashViewOffset;
    auto apply = [&](float p) {
        c->rig()->lens.fieldOfView = from + (to - from) * p;
        if (Engine::FollowBody* body = c->body(); body != nullptr && offset)
            body->followOffset = *offset * (1.0f + (backOff - 1.0f) * p);
    };
    for (float elapsed = 0.0f; elapsed < duration;) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        c = camera.get();
        if (c == nullptr || c->rig() == nullptr) co_return;
        apply(curve.Evaluate(std::min(elapsed / duration, 1.0f)));
    }
    if ((c = camera.get()) != nullptr && c->rig() != nullptr) apply(1.0f);
    _crashLensTween = {};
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
