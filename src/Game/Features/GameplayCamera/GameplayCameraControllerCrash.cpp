// Crash framing: after a crash the current camera goes over to the crash body, the flag pole or
// the pilot through a short transition of a hidden proxy object, optionally levelling the view.

#include <algorithm>

#include "Game/Features/GameplayCamera/GameplayCameraController.h"
#include "Game/Features/GameplayCamera/Seams/IGameplayCameraContext.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace Game::Features::GameplayCamera {

// Without a target or a context the answer is false, so the framing falls back to the world-space
// binding used for anything but the pole.
bool GameplayCameraController::IsFlagPole(const Engine::Transform* target) const {
    return target != nullptr && _context != nullptr && _context->IsFlagPole(target);
}

// Before a crash only the follow target changes and the look-at target stays as it was. After one,
// the camera goes over through the proxy transition if that can start; otherwise both targets are
// set at once.
void GameplayCameraController::SetCurrentCameraFollow(Engine::Transform* followTarget) {
    VirtualCamera* camera = GetCurrentVirtualCamera();
    if (camera == nullptr || camera->rig() == nullptr) return;
    Engine::RigCamera* rig = camera->rig();
    PlaneVehicle* plane = targetVehicle();
    if (plane == nullptr || !IsPlaneCrashed()) {
        rig->follow = followTarget;
        return;
    }
    BeginCrashView(camera);
    Engine::Transform* lookAt = followTarget;
    // A null followTarget still gets something to look at: the crash body, else the plane itself.
    // The transition refuses a null follow target, so the camera then stops following but keeps
    // its aim.
    if (lookAt == nullptr) lookAt = ResolveCrashBodyTarget(plane);
    if (lookAt == nullptr) lookAt = plane->transform();
    bool flag = IsFlagPole(followTarget);
    if (TryStartCrashFollowTransition(camera, rig->follow.get(), followTarget, lookAt, flag)) return;
    if (_advancedPlaneFollowingConfig.EnableCrashHorizonAlignment) EnforceCrashOrientation(camera, flag);
    StopCrashFollowTransition(false);
    rig->follow = followTarget;
    rig->lookAt = lookAt;
}

// World-space binding keeps the follow offset from turning with a tumbling wreck; for the pole the
// offset follows the target's heading with world up. The roll is cleared even when the camera has
// no body.
void GameplayCameraController::EnforceCrashOrientation(VirtualCamera* camera, bool flag) {
    if (camera == nullptr || camera->rig() == nullptr) return;
    if (Engine::FollowBody* body = camera->body())
        body->bindingMode =
            flag ? Engine::FollowBindingMode::LockToTargetWithWorldUp : Engine::FollowBindingMode::WorldSpace;
    camera->rig()->lens.dutch = 0.0f;
}

void GameplayCameraController::AlignCrashCameraTargets(VirtualCamera* camera) {
    if (camera == nullptr || camera->rig() == nullptr) return;
    Engine::RigCamera* rig = camera->rig();
    PlaneVehicle* plane = targetVehicle();
    Engine::Transform* follow = rig->follow.get();
    // The hidden advanced target belongs to flight, so after a crash it is swapped for the crash
    // body. If none resolves, the follow target stays and only the look-at falls back to the
    // plane.
    if (follow == nullptr || follow == _advancedPlaneFollowTarget.get()) {
        follow = ResolveCrashBodyTarget(plane);
        if (follow != nullptr) rig->follow = follow;
    }
    // While the camera rides the proxy its binding is left alone, since the transition routine
    // applies the crash orientation itself when it ends.
    bool followsProxy = isCrashFollowTransitionRunning() &&
                        rig->follow.get() == _crashFollowTransitionProxy.get() &&
                        rig->follow.get() != nullptr;
    if (_advancedPlaneFollowingConfig.EnableCrashHorizonAlignment && !followsProxy)
        EnforceCrashOrientation(camera, IsFlagPole(rig->follow.get()));
    if (follow != nullptr)
        rig->lookAt = follow;
    else
        rig->lookAt = plane != nullptr ? plane->transform() : nullptr;
}

// Drops pitch and roll but keeps the heading: a forward of (0, -0.6, 0.8) becomes (0, 0, 0.8),
// then (0, 0, 1) after normalizing.
Engine::Quaternion GameplayCameraController::ResolveCrashTransitionTargetRotation(
    Engine::Quaternion rotation) const {
    if (!_advancedPlaneFollowingConfig.EnableCrashHorizonAlignment) return rotation;
    Engine::Vector3 forward = rotation * Engine::Vector3::forward();
    forward.y = 0.0f;
    // Looking almost straight up or down (horizontal length 0.01 or less) leaves no usable
    // heading, so the rotation is kept.
    if (forward.sqrMagnitude() <= 1e-4f) return rotation;
    return Engine::Quaternion::LookRotation(forward.normalized(), Engine::Vector3::up());
}

Engine::Transform* GameplayCameraController::EnsureCrashFollowTransitionProxy() {
    if (Engine::Transform* t = _crashFollowTransitionProxy.get()) return t;
    Engine::GameObject* go = Engine::GameObject::Create("__CrashFollowTransitionProxy");
    _crashFollowTransitionProxy = go->transform();
    return go->transform();
}

// Returns false without touching the camera when there is nothing to animate, and the caller then
// sets the targets directly.
bool GameplayCameraController::TryStartCrashFollowTransition(VirtualCamera* targetCamera,
                                                             Engine::Transform* previousFollow,
                                                             Engine::Transform* followTarget,
                                                             Engine::Transform* lookAtTarget,
                                                             bool useFollowTargetDirection) {
    bool align = _advancedPlaneFollowingConfig.EnableCrashHorizonAlignment;
    if (targetCamera == nullptr || targetCamera->rig() == nullptr || followTarget == nullptr ||
        lookAtTarget == nullptr || previousFollow == nullptr)
        return false;
    // With alignment on, an unchanged target still needs the transition, because the view has to
    // be levelled.
    if (!align && previousFollow == followTarget) return false;
    if (!_activeTransitionConfig) return false;
    float delay = std::max(_activeTransitionConfig->DelaySeconds, 0.0f);
    float duration = std::max(_activeTransitionConfig->DurationSeconds, 0.0f);
    if (delay <= 0.0f && duration <= 0.0f) return false;
    if (!isActiveAndEnabled()) return false;  // routines cannot run on a disabled controller

    Engine::Transform* proxy = EnsureCrashFollowTransitionProxy();
    // The proxy takes the old target's pose before the camera follows it, so the handover doesn't
    // jump. If the old target is the proxy of a running transition, the new one starts from where
    // it stands.
    proxy->SetPositionAndRotation(previousFollow->position(), previousFollow->rotation());
    Engine::RigCamera* rig = targetCamera->rig();
    rig->follow = proxy;
    rig->lookAt = proxy;

    // The old routine must end before its handle is overwritten, or two routines would move the
    // same proxy. The proxy stays, as the camera already follows it.
    StopCrashFollowTransition(false);
    Engine::AnimationCurve curve = _activeTransitionConfig->Curve
                                       ? *_activeTransitionConfig->Curve
                                       : Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    _crashFollowTransitionTween = StartCoroutine(
        CrashFollowTransitionRoutine(targetCamera, followTarget, lookAtTarget, useFollowTargetDirection,
                                     delay, duration, std::move(curve)));
    return true;
}

Engine::Routine GameplayCameraController::CrashFollowTransitionRoutine(Engine::Ref<VirtualCamera> camera,
                                                                       Engine::Ref<Engine::Transform> follow,
                                                                       Engine::Ref<Engine::Transform> lookAt,
                                                                       bool useFollowTargetDirection,
                                                                       float delay, float duration,
                                                                       Engine::AnimationCurve curve) {
    // The start pose is read before the delay; the proxy stands still until the delay is over.
    Engine::Transform* proxy = _crashFollowTransitionProxy.get();
    Engine::Vector3 startPosition = proxy->position();
    Engine::Quaternion startRotation = proxy->rotation();
    Engine::Quaternion stillEnd = ResolveCrashTransitionTargetRotation(startRotation);
    if (delay > 0.0f) co_await Engine::WaitForSeconds{delay};
    if (duration > 0.0f) {
        float elapsed = 0.0f;
        while (true) {
            co_await Engine::NextFrame{};
            elapsed += Engine::Time::deltaTime();
            // Capping the ratio makes the last step land on the curve's end: with a duration of
            // 0.5 s, 0.25 s evaluates at 0.5 and 0.52 s at 1.
            float p = curve.Evaluate(std::min(elapsed / duration, 1.0f));
            Engine::Transform* target = follow.get();
            proxy = _crashFollowTransitionProxy.get();
            if (target == nullptr || proxy == nullptr) break;
            // Blends from the fixed start to the target's present position, so a moving target is
            // still met at the end. Position is clamped, while the rotation below may overshoot
            // with the curve.
            Engine::Vector3 position =
                startPosition + (target->position() - startPosition) * Engine::Mathf::Clamp01(p);
            Engine::Quaternion end = useFollowTargetDirection
                                         ? ResolveCrashTransitionTargetRotation(target->rotation())
                                         : stillEnd;
            proxy->SetPositionAndRotation(position,
                                          Engine::Quaternion::SlerpUnclamped(startRotation, end, p));
            if (elapsed >= duration) break;
        }
    }
    // Cleared before the final handover, so the transition no longer counts as running even if the
    // camera is gone.
    _crashFollowTransitionTween = {};
    VirtualCamera* c = camera.get();
    if (c == nullptr || c->rig() == nullptr) co_return;
    c->rig()->follow = follow.get();
    c->rig()->lookAt = lookAt.get();
    if (_advancedPlaneFollowingConfig.EnableCrashHorizonAlignment)
        EnforceCrashOrientation(c, useFollowTargetDirection);
}

// Stopping doesn't hand the camera to its final target: a camera on the proxy stays on it until a
// caller sets another follow target.
void GameplayCameraController::StopCrashFollowTransition(bool destroyProxy) {
    if (_crashFollowTransitionTween) StopCoroutine(_crashFollowTransitionTween);
    _crashFollowTransitionTween = {};
    if (destroyProxy) {
        if (Engine::Transform* proxy = _crashFollowTransitionProxy.get())
            Engine::Object::Destroy(proxy->gameObject());
        _crashFollowTransitionProxy = nullptr;
    }
}

}  // namespace Game::Features::GameplayCamera
