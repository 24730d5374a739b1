/*
 * Follows one plane at a time, with _watch as the sign that a watch is running. OnPlaneCreated
 * records the start and begins the routine, whose Check ends it at the first crossing.
 */
#include "Game/Others/Others/SafeLimits.h"

#include <cstdio>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Signals/PlaneCreatedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"

namespace Game::Others::Others {

using Halvorn::SignalHub::SignalHub;

void SafeLimits::SubscribeToEvents() {
    SignalHub::Get<Signals::PlaneCreatedSignal>().AddListener(this, &SafeLimits::OnPlaneCreated);
}

void SafeLimits::UnsubscribeFromEvents() {
    SignalHub::Get<Signals::PlaneCreatedSignal>().RemoveListener(this, &SafeLimits::OnPlaneCreated);
}

void SafeLimits::OnPlaneCreated(Features::PlaneFlight::PlaneVehicle* vehicle) {
    if (vehicle == nullptr) return;
    // The point the distance label and the cameras follow stands for the plane.
    auto* model = vehicle->GetPlaneModel();
    Engine::Transform* point = model != nullptr && model->planeModelPoints
                                   ? model->planeModelPoints->cameraFollowPoint.get()
                                   : nullptr;
    // A model without a follow point is measured by the vehicle's own transform.
    plane = point != nullptr ? point : vehicle->transform();
    startPosition = plane->position();
    // A watch of the plane before must not go on measuring from the old start.
    StopRoutine(_watch);
    _watch = {};
    if (Core::Config::ABConfigsHandler::safeLimitsConfig.enabled && isActiveAndEnabled())
        _watch = StartRoutine(WatchRoutine());
    // Listeners get the limits even when the config leaves the watch off.
    OnSetupSafeLimits.Invoke(yUp, xRange);
}

Engine::Routine SafeLimits::WatchRoutine() {
    while (true) {
        co_await Engine::WaitForSeconds(1.0f);
        Check();
        // Check empties _watch when the plane is out, which ends the loop.
        if (!_watch) co_return;
    }
}

void SafeLimits::Check() {
    Engine::Transform* t = plane.get();
    if (t == nullptr) return;
    Engine::Vector3 d = t->position() - startPosition;
    // The limits themselves are still inside: with the default values a y offset of -200 passes
    // and -200.5 is out.
    if (d.x > xRange || d.x < -xRange || d.y > yUp || d.y < yDown) {
        // The handle is copied and _watch emptied first, so watching() is already false when the
        // event is raised.
        Engine::Coroutine running = _watch;
        _watch = {};
        StopRoutine(running);
        OnPlaneExceedsLimits.Invoke();
        char text[96];
        std::snprintf(text, sizeof text, "Plane exceeds limit (%.2f, %.2f, %.2f)", d.x, d.y, d.z);
        Engine::Debug::Log(text);
    }
}

}  // namespace Game::Others::Others
