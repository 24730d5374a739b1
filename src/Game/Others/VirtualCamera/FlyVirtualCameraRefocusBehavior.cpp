#include "Game/Others/VirtualCamera/FlyVirtualCameraRefocusBehavior.h"

#include <algorithm>

#include "Game/Others/VirtualCamera/FlyVirtualCameraRefocusTrigger.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/Core/Time.h"

namespace Game::Others::VirtualCamera {

namespace {

float InOutSine(float t) {
    return -(Engine::Mathf::Cos(Engine::Mathf::PI * t) - 1.0f) * 0.5f;
}

}  // namespace

void FlyVirtualCameraRefocusBehavior::SubscribeToEvents() {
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
    Engine::Quaternion from = t->localRotation();
    for (float elapsed = 0.0f; elapsed < REFOCUS_SECONDS;) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        Engine::Transform* now = target.get();
        if (now == nullptr) co_return;
        // Slerp takes the shorter way round.
        now->SetLocalRotation(
            Engine::Quaternion::Slerp(from, to, InOutSine(std::min(elapsed / REFOCUS_SECONDS, 1.0f))));
    }
}

Engine::Routine FlyVirtualCameraRefocusBehavior::OffsetRoutine(Engine::Vector3 to) {
    VirtualCamera* camera = flyVirtualCamera.get();
    Engine::FollowBody* body = camera != nullptr ? camera->body() : nullptr;
    if (body == nullptr) co_return;
    Engine::Ref<Engine::FollowBody> target = body;
    Engine::Vector3 from = body->followOffset;
    for (float elapsed = 0.0f; elapsed < REFOCUS_SECONDS;) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        Engine::FollowBody* now = target.get();
        if (now == nullptr) co_return;
        now->followOffset =
            Engine::Vector3::LerpUnclamped(from, to, InOutSine(std::min(elapsed / REFOCUS_SECONDS, 1.0f)));
    }
}

}  // namespace Game::Others::VirtualCamera
