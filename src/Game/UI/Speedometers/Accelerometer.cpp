/*
 * Turns the change in the plane's speed between two physics steps into one of three states and
 * shows the matching indicator. Each plane step goes through OnPlaneStep into Step, which keeps
 * the last speed, the last state and the time of the last change. Show switches only the
 * container, so the states are still followed while the display is hidden.
 */
#include "Game/UI/Speedometers/Accelerometer.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace Game::UI::Speedometers {

using Features::PlaneFlight::PlaneVehicle;
using Halvorn::SignalHub::SignalHub;

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (Engine::GameObject* g = go.get(); g != nullptr && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

bool Accelerometer::Enabled() {
    return Core::Config::ABConfigsHandler::accelerometerConfig.enabled;
}

// A change of 0.25 gives 1, -0.25 gives -1 and 0.05 gives 0; the comparisons are strict, so a
// change equal to Threshold is steady.
int Accelerometer::GetAccelerationState() const {
    if (deltaSpeed > Threshold) return 1;
    if (deltaSpeed < -Threshold) return -1;
    return 0;
}

void Accelerometer::Start() {
    if (Enabled() && enableAtStart) Show(true);
}

void Accelerometer::SubscribeToEvents() {
    // With the record off nothing is subscribed, so neither the launch nor a plane step reaches
    // this object.
    if (_subscribed || !Enabled()) return;
    _subscribed = true;
    PlaneVehicle::onFixedUpdate.Subscribe(this, &Accelerometer::OnPlaneStep);
    Handlers::Others::PlaneDragHandler::onLaunchedPlane.Subscribe(this, [this] { Show(true); });
    _crashed = SignalHub::Get<Signals::PlaneCrashedSignal>().AddListener(this, [this] { Show(false); });
    _finished = SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().AddListener(
        this, [this](int) { Show(false); });
}

void Accelerometer::UnsubscribeFromEvents() {
    // Removed whatever the record says now: it may have changed since the subscription.
    _subscribed = false;
    PlaneVehicle::onFixedUpdate.Unsubscribe(this);
    Handlers::Others::PlaneDragHandler::onLaunchedPlane.Unsubscribe(this);
    // The ids are empty if no subscription was made, and are cleared below so that a second call
    // does not remove them again.
    if (_crashed) SignalHub::Get<Signals::PlaneCrashedSignal>().RemoveListener(_crashed);
    if (_finished) SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().RemoveListener(_finished);
    _crashed = {};
    _finished = {};
}

void Accelerometer::Show(bool on) {
    SetActive(container, on);
}

void Accelerometer::OnPlaneStep(PlaneVehicle* plane) {
    if (plane == nullptr) return;
    Step(plane->GetCurrentTotalVelocity().magnitude(), Engine::Time::time());
}

void Accelerometer::Step(float v, float now) {
    deltaSpeed = v - prevSpeed;
    prevSpeed = v;
    acc = GetAccelerationState();
    // prevAcc starts at -99, which matches no state, so the very first step always counts as a
    // change and sets the time.
    if (acc != prevAcc) changedTime = now;
    prevAcc = acc;
    // A state that changes at 2.00 s returns here; if it is unchanged at 2.02 s, the indicator
    // switches. A state that changes at every step keeps restarting the wait, and the old
    // indicator stays.
    if (now - changedTime < HoldSeconds) return;
    // Missing indicators leave the display as it is.
    if (!upIndex || !downIndex || !stableIndex) return;
    SetActive(upIndex, acc == 1);
    SetActive(downIndex, acc == -1);
    SetActive(stableIndex, acc == 0);
}

void Accelerometer::OnCloned(const Engine::CloneMap& map) {
    map.Remap(container);
    map.Remap(upIndex);
    map.Remap(downIndex);
    map.Remap(stableIndex);
    // A copied true would make SubscribeToEvents return at once on the clone.
    _subscribed = false;
}

}  // namespace Game::UI::Speedometers
