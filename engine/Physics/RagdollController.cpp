/*
 * Turns a state and a mode into flags on a list of rigid bodies and switches the pose driver to
 * match. Awake fills the list if needed and stores one local pose per body at the same index; both
 * setters then go through Apply, which restores those poses by index, so the list must keep its
 * order after Awake.
 */
#include "engine/Physics/RagdollController.h"

#include "engine/Core/GameObject.h"

namespace Engine {

void RagdollController::Awake() {
    if (bodies.empty())
        for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>(true)) bodies.emplace_back(rb);
    _bindPoses.clear();
    for (const auto& b : bodies) {
        Transform* t = b ? b->transform() : nullptr;
        // An empty slot still gets a default pose, which keeps the indexes of both lists in step.
        _bindPoses.push_back(t != nullptr ? BindPose{t->localPosition(), t->localRotation()} : BindPose{});
    }
    Apply(false);
}

void RagdollController::SetState(State state) {
    // Only a change from Ragdoll to Animated restores poses; setting Animated twice moves nothing.
    bool back = _state == State::Ragdoll && state == State::Animated;
    _state = state;
    Apply(back);
}

void RagdollController::SetMode(Mode mode) {
    _mode = mode;
    Apply(false);
}

void RagdollController::StopBodies() {
    for (const auto& b : bodies)
        if (Rigidbody* rb = b.get(); rb != nullptr && !rb->isKinematic()) {
            rb->SetVelocity(Vector3::zero());
            rb->SetAngularVelocity(Vector3::zero());
        }
}

void RagdollController::Apply(bool restorePose) {
    bool free = _state == State::Ragdoll && _mode == Mode::Active;
    for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody* rb = bodies[i].get();
        if (rb == nullptr) continue;
        // Done before the switch, since a kinematic body ignores both setters.
        if (!free && !rb->isKinematic()) {
            rb->SetVelocity(Vector3::zero());
            rb->SetAngularVelocity(Vector3::zero());
        }
        rb->SetIsKinematic(!free);
        // A seated character touches nothing: its colliders count only as a ragdoll.
        rb->SetDetectCollisions(_state == State::Ragdoll);
        if (restorePose && i < _bindPoses.size()) {
            rb->transform()->SetLocalPositionAndRotation(_bindPoses[i].position, _bindPoses[i].rotation);
        }
    }
    if (Behaviour* driver = poseDriver.get()) driver->SetEnabled(_state == State::Animated);
}

void RagdollController::OnCloned(const CloneMap& map) {
    for (auto& b : bodies) map.Remap(b);
    map.Remap(poseDriver);
}

}  // namespace Engine
