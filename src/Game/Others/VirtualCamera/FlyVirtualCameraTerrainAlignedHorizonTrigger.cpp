/*
 * Filters the physics callbacks of a zone's trigger collider down to plane parts and passes them
 * on as signals without data. Listeners therefore learn that some zone was entered or left, but
 * not which one, and have to cope with repeats themselves.
 */
#include "Game/Others/VirtualCamera/FlyVirtualCameraTerrainAlignedHorizonTrigger.h"

#include "Game/Markers/PlanePartColliderMarker.h"
#include "Game/Signals/CameraTerrainAlignedHorizonTriggerEnteredSignal.h"
#include "Game/Signals/CameraTerrainAlignedHorizonTriggerExitedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Physics/Collider.h"

namespace Game::Others::VirtualCamera {

namespace {

// Looks up the parents too, so the marker need not sit on the collider's own object.
bool IsPlanePart(const Engine::Collider* other) {
    return other != nullptr && other->GetComponentInParent<Markers::PlanePartColliderMarker>(true) != nullptr;
}

}  // namespace

void FlyVirtualCameraTerrainAlignedHorizonTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (IsPlanePart(other))
        Halvorn::SignalHub::SignalHub::Get<Signals::CameraTerrainAlignedHorizonTriggerEnteredSignal>()
            .Dispatch();
}

void FlyVirtualCameraTerrainAlignedHorizonTrigger::OnTriggerExit(Engine::Collider* other) {
    if (IsPlanePart(other))
        Halvorn::SignalHub::SignalHub::Get<Signals::CameraTerrainAlignedHorizonTriggerExitedSignal>()
            .Dispatch();
}

}  // namespace Game::Others::VirtualCamera
