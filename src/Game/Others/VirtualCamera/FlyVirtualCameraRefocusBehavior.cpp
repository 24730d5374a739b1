/*
 * Moves the fly camera to a new angle and follow offset when the plane enters a refocus trigger.
 * Each trigger starts two routines, one for the rig's rotation and one for the body's offset,
 * which share the same timing and easing and so run in step. Both blend from the values found at
 * their start to the trigger's values, one frame at a time, and end early if their object
 * disappears.
 */
#include "Game/Others/VirtualCamera/FlyVirtualCameraRefocusBehavior.h"

#include "Game/Others/VirtualCamera/FlyVirtualCameraRefocusTrigger.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/Core/Time.h"

namespace Game::Others::VirtualCamera {

namespace {

// Eases in and out: 0, 0.5 and 1 map to themselves, while a quarter of the time gives only about
// 0.15 of the way.
float InOutSine(float t) {
    return -(Engine::Mathf::Cos(Engine::Mathf::PI * t) - 1.0f) * 0.5f;
}

/// Share of the refocus done after elapsed seconds; frame steps that add up a hair short still
/// finish on the frame they should.
float Progress(float elapsed) {
    constexpr float kSlack = 1e-4f;
    float seconds = FlyVirtualCameraRefocusBehavior::REFOCUS_SECONDS;
    // Returning exactly 1 is also what ends the routines' loops, after that last frame has applied
    // the target value.
    return elapsed >= seconds - kSlack ? 1.0f : elapsed / seconds;
}

}  // namespace

void FlyVirtualCameraRefocusBehavior::SubscribeToEvents() {
    // The event belongs to the trigger class, not to one trigger, so this single subscription
    // hears whichever trigger the plane enters.
    FlyVirtualCameraRefocusTrigger::onPlaneEnteredTrigger.Subscribe(
        this, &FlyVirtualCameraRefocusBehavior::OnPlaneEnteredTrigger);
}

void FlyVirtualCameraRefocusBehavior::UnsubscribeFromEvents() {
    FlyVirtualCameraRefocusTrigger::onPlaneEnteredTrigger.Unsubscribe(
        this, &FlyVirtualCameraRefocusBehavior::OnPlaneEnteredTrigger);
}

void FlyVirtualCameraRefocusBehavior::OnCloned(const Engine::CloneMap& map) {
    map.Remap(flyVirtualCamera);
    map.Remap(currentFlyVirtualCameraRefocusTrigger);
}

void FlyVirtualCameraRefocusBehavior::OnPlaneEnteredTrigger(FlyVirtualCameraRefocusTrigger* trigger) {
    // Several parts of the plane can enter the same trigger; repeats are dropped so that the move
    // does not start over.
    if (trigger == nullptr || currentFlyVirtualCameraRefocusTrigger.get() == trigger) return;
    currentFlyVirtualCameraRefocusTrigger = trigger;
    if (!isActiveAndEnabled()) return;
    StartRoutine(RotateRoutine(Engine::Quaternion::Euler(trigger->refocusLocalEulerAngles)));
    StartRoutine(OffsetRoutine(trigger->refocusDistanceOffset));
}

Engine::Routine FlyVirtualCameraRefocusBehavior::RotateRoutine(Engine::Quaternion to) {
    VirtualCamera* camera = flyVirtualCamera.get();
    Engine::Transform* t = camera != nullptr ? camera->rigTransform() : nullptr;
    if (t == nullptr) co_return;
    Engine::Ref<Engine::Transform> target = t;
    // Taken once before the first wait: blending from the current rotation each frame would
    // distort the easing curve.
    Engine::Quaternion from = t->localRotation();
    // This t is the progress and hides the transform pointer above, so the loop reaches the
    // transform through target.
    for (float elapsed = 0.0f, t = 0.0f; t < 1.0f;) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        t = Progress(elapsed);
        // The rig may have been destroyed while the routine waited, so the reference is read again
        // after every frame.
        Engine::Transform* now = target.get();
        if (now == nullptr) co_return;
        // Slerp takes the shorter way round.
        now->SetLocalRotation(Engine::Quaternion::Slerp(from, to, InOutSine(t)));
    }
}

Engine::Routine FlyVirtualCameraRefocusBehavior::OffsetRoutine(Engine::Vector3 to) {
    VirtualCamera* camera = flyVirtualCamera.get();
    Engine::FollowBody* body = camera != nullptr ? camera->body() : nullptr;
    if (body == nullptr) co_return;
    Engine::Ref<Engine::FollowBody> target = body;
    Engine::Vector3 from = body->followOffset;
    for (float elapsed = 0.0f, t = 0.0f; t < 1.0f;) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        t = Progress(elapsed);
        Engine::FollowBody* now = target.get();
        if (now == nullptr) co_return;
        // The eased share stays between 0 and 1, so the unclamped blend does not overshoot the
        // offset.
        now->followOffset = Engine::Vector3::LerpUnclamped(from, to, InOutSine(t));
    }
}

}  // namespace Game::Others::VirtualCamera
