/*
 * Reshapes a sea plane's main rigid body and buoyancy for each physics mode, and turns slowing
 * down on water into one stop event. Setup handles the mode changes, and its Flying case opens the
 * gate canStopOnWater. After that a water entry starts a per-frame speed check, a water exit
 * cancels it, and a check that succeeds raises onStoppedOnWater. A tier upgrade takes a path of
 * its own that makes the body kinematic and tweens it to its local origin.
 */
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneSeaPlaneBehavior.h"

#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneBodySetup.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Others/Others/BuoyancySimulator.h"
#include "Game/Signals/PlaneTierUpgradedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Tweening/Tweens.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

using C = Engine::RigidbodyConstraints;
using Mode = PlaneVehicle::PhysicsMode;
using Halvorn::SignalHub::SignalHub;

void PlaneSeaPlaneBehavior::Awake() {
    if (!plane) plane = PlaneBodySetup::OwnPlane(*this);
    _setup.Take(PlaneBodySetup::MainBody(plane.get()));
}

void PlaneSeaPlaneBehavior::SubscribeToEvents() {
    PlaneVehicle::onChangedPhysicsMode.Subscribe(this, &PlaneSeaPlaneBehavior::Setup);
    PlaneVehicle::onEnteredWater.Subscribe(this, &PlaneSeaPlaneBehavior::OnEnteredWater);
    PlaneVehicle::onExitWater.Subscribe(this, &PlaneSeaPlaneBehavior::OnExitWater);
    SignalHub::Get<Signals::PlaneTierUpgradedSignal>().AddListener(
        this, &PlaneSeaPlaneBehavior::OnPlaneTierUpgraded);
}

void PlaneSeaPlaneBehavior::UnsubscribeFromEvents() {
    PlaneVehicle::onChangedPhysicsMode.Unsubscribe(this, &PlaneSeaPlaneBehavior::Setup);
    PlaneVehicle::onEnteredWater.Unsubscribe(this, &PlaneSeaPlaneBehavior::OnEnteredWater);
    PlaneVehicle::onExitWater.Unsubscribe(this, &PlaneSeaPlaneBehavior::OnExitWater);
    SignalHub::Get<Signals::PlaneTierUpgradedSignal>().RemoveListener(
        this, &PlaneSeaPlaneBehavior::OnPlaneTierUpgraded);
}

// A copy must point at its own plane: Setup compares the changed plane with this reference, so one
// still aimed at the source would make the copy ignore its own mode changes.
void PlaneSeaPlaneBehavior::OnCloned(const Engine::CloneMap& map) {
    map.Remap(plane);
}

void PlaneSeaPlaneBehavior::ToggleBuoyancy(bool on) {
    for (auto* sim : gameObject()->GetComponentsInChildren<Others::Others::BuoyancySimulator>(true))
        if (sim->gameObject() != gameObject()) sim->ToggleOn(on);
}

void PlaneSeaPlaneBehavior::Setup(PlaneVehicle* changed) {
    // Only its own plane: a sea set-up run on a land plane during a tier upgrade would switch that
    // plane's gravity off at its launch.
    if (changed == nullptr || changed != plane.get()) return;
    Engine::Rigidbody* body = PlaneBodySetup::MainBody(changed);
    if (body == nullptr) return;
    // Every mode starts from the same base: body reset, buoyancy off, part collisions off. A case
    // below therefore lists only its differences, and None keeps the base as it is.
    _setup.Take(body);
    _setup.ResetMainBody(*body);
    ToggleBuoyancy(false);
    PlaneVehicle::ToggleCollisionBetweenPlaneParts(false);
    switch (changed->physicsMode) {
        case Mode::Attached:
            // Leaves sideways and vertical movement and pitch free, so the waiting plane can bob
            // on its buoyancy points without drifting forward or turning.
            body->SetConstraints(C::FreezePositionZ | C::FreezeRotationY | C::FreezeRotationZ);
            ToggleBuoyancy(true);
            break;
        case Mode::Dragging:
            // Height is locked while the plane is dragged; it can slide horizontally and yaw, but
            // not pitch or roll.
            body->SetConstraints(C::FreezePositionY | C::FreezeRotationX | C::FreezeRotationZ);
            break;
        case Mode::Launched:
            body->SetConstraints(C::FreezeRotationY | C::FreezeRotationZ);
            body->SetAngularDrag(0.4f);
            // No case here switches gravity on again, so the modes after Launched depend on
            // ResetMainBody for that.
            body->SetUseGravity(false);
            break;
        case Mode::Flying:
            body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
            changed->MakeJointsBreakable();
            // Water touched before the first flight, such as while floating at the start, must not
            // count as a landing.
            canStopOnWater = true;
            ToggleBuoyancy(true);
            break;
        case Mode::Crashed:
            body->SetDrag(0.1f);
            body->SetAngularDrag(0.2f);
            body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
            PlaneVehicle::ToggleCollisionBetweenPlaneParts(true);
            ToggleBuoyancy(true);
            break;
        case Mode::None:
            break;
    }
}

void PlaneSeaPlaneBehavior::OnEnteredWater(PlaneVehicle* entered) {
    if (entered == nullptr || !canStopOnWater || hasStoppedOnWater) return;
    // One check at a time: every buoyancy point and part entering the water reports an entry.
    StopRoutine(_stopCheck);
    _stopCheck = StartRoutine(StopOnWaterRoutine(entered));
}

void PlaneSeaPlaneBehavior::OnExitWater() {
    // A plane that skips off the surface loses its pending check, so slowing down in the air is
    // not taken for a stop; the next entry starts a new one.
    StopRoutine(_stopCheck);
    _stopCheck = {};
}

Engine::Routine PlaneSeaPlaneBehavior::StopOnWaterRoutine(Engine::Ref<PlaneVehicle> target) {
    while (true) {
        // Looked up again each frame, because the plane or its body can disappear while the
        // routine waits; the check then ends without an event.
        Engine::Rigidbody* body = PlaneBodySetup::MainBody(target.get());
        if (body == nullptr) co_return;
        // Exactly 5 counts as stopped, 5.1 waits another frame, and a plane already this slow on
        // entry passes without waiting.
        if (body->velocity().magnitude() <= 5.0f) break;
        co_await Engine::NextFrame{};
    }
    _stopCheck = {};
    if (hasStoppedOnWater) co_return;
    // Set before the event goes out, so a water entry caused by a listener already finds the gate
    // closed.
    hasStoppedOnWater = true;
    onStoppedOnWater.Invoke();
}

void PlaneSeaPlaneBehavior::OnPlaneTierUpgraded(bool upgraded) {
    if (!upgraded) return;
    Engine::Rigidbody* body = PlaneBodySetup::MainBody(plane.get());
    if (body == nullptr) return;
    // Kinematic first: otherwise gravity and contacts would pull against the two tweens, which run
    // side by side for half a second.
    body->SetIsKinematic(true);
    Engine::Tweening::Tweens::LocalMove(body->transform(), Engine::Vector3::zero(), 0.5f);
    Engine::Tweening::Tweens::LocalRotate(body->transform(), Engine::Vector3::zero(), 0.5f);
}

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
