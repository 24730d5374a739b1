/*
 * Turns a plane part's entry into a zone's trigger collider into one static event that carries the
 * zone itself, so a listener subscribes once to hear every zone. The zone hears its collider
 * listener only between the subscribe and unsubscribe calls.
 */
#include "Game/Others/VirtualCamera/FlyVirtualCameraRefocusTrigger.h"

#include "Game/Markers/PlanePartColliderMarker.h"
#include "engine/Physics/Collider.h"

namespace Game::Others::VirtualCamera {

void FlyVirtualCameraRefocusTrigger::SubscribeToEvents() {
    if (Utils::Others::ColliderListener* listener = triggerListener.get())
        listener->triggerEnterEvent.Subscribe(this, &FlyVirtualCameraRefocusTrigger::OnTriggerEntered);
}

void FlyVirtualCameraRefocusTrigger::UnsubscribeFromEvents() {
    if (Utils::Others::ColliderListener* listener = triggerListener.get())
        listener->triggerEnterEvent.Unsubscribe(this, &FlyVirtualCameraRefocusTrigger::OnTriggerEntered);
}

void FlyVirtualCameraRefocusTrigger::OnTriggerEntered(Utils::Others::ColliderListener*,
                                                      Engine::Collider* other) {
    // The marker may sit on a parent of the collider; colliders without one raise nothing.
    if (other == nullptr || other->GetComponentInParent<Markers::PlanePartColliderMarker>(true) == nullptr)
        return;
    onPlaneEnteredTrigger.Invoke(this);
}

}  // namespace Game::Others::VirtualCamera
