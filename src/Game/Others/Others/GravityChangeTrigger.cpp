/*
 * Reacts to a listener's enter events by replacing the global gravity, which affects every body
 * that uses it and not just the one that entered.
 */
#include "Game/Others/Others/GravityChangeTrigger.h"

#include "Game/Markers/PlanePartColliderMarker.h"
#include "Game/Utils/Others/Utils.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"

namespace Game::Others::Others {

Engine::Vector3 GravityChangeTrigger::GravityFor(Engine::Vector3 direction) {
    if (direction.magnitude() <= 1e-5f) return Engine::Vector3::zero();
    // Normalizing drops the length, so (0, -2, 0) and (0, -1, 0) give the same gravity. The check
    // above keeps near-zero vectors out of the division.
    return direction.normalized() * Utils::Others::Utils::GRAVITY_MAGNITUDE;
}

void GravityChangeTrigger::SubscribeToEvents() {
    if (auto* l = triggerListener.get())
        l->triggerEnterEvent.Subscribe(this, &GravityChangeTrigger::OnEntered);
}

void GravityChangeTrigger::UnsubscribeFromEvents() {
    if (auto* l = triggerListener.get())
        l->triggerEnterEvent.Unsubscribe(this, &GravityChangeTrigger::OnEntered);
}

void GravityChangeTrigger::OnEntered(Utils::Others::ColliderListener*, Engine::Collider* other) {
    // The marker is searched for up the hierarchy, so a collider on a child of the plane part
    // counts too.
    if (other == nullptr || other->GetComponentInParent<Markers::PlanePartColliderMarker>(true) == nullptr)
        return;
    Engine::Physics::SetGravity(GravityFor(newGravityDirection));
}

}  // namespace Game::Others::Others
