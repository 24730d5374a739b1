/*
 * Reconfigures the main body each time its own plane changes physics mode. Setup first returns the
 * body to the shared neutral state and turns collisions between plane parts off, then each case
 * writes only what differs from that. Nothing therefore carries over from the previous mode, and a
 * setting a case doesn't mention has its reset value.
 */
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneLandPlaneBehavior.h"

#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneBodySetup.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

using C = Engine::RigidbodyConstraints;
using Mode = PlaneVehicle::PhysicsMode;

void PlaneLandPlaneBehavior::Awake() {
    if (!plane) plane = PlaneBodySetup::OwnPlane(*this);
    // Reads the drag this early so that it is captured before any mode has changed it.
    _setup.Take(PlaneBodySetup::MainBody(plane.get()));
}

void PlaneLandPlaneBehavior::SubscribeToEvents() {
    PlaneVehicle::onChangedPhysicsMode.Subscribe(this, &PlaneLandPlaneBehavior::Setup);
}

void PlaneLandPlaneBehavior::UnsubscribeFromEvents() {
    PlaneVehicle::onChangedPhysicsMode.Unsubscribe(this, &PlaneLandPlaneBehavior::Setup);
}

void PlaneLandPlaneBehavior::OnCloned(const Engine::CloneMap& map) {
    map.Remap(plane);
}

void PlaneLandPlaneBehavior::Setup(PlaneVehicle* changed) {
    // Another plane's change is not ours to configure (two planes live during a tier upgrade).
    if (changed == nullptr || changed != plane.get()) return;
    Engine::Rigidbody* body = PlaneBodySetup::MainBody(changed);
    if (body == nullptr) return;
    // Does nothing if Awake already captured the values. It matters when the model or body did not
    // exist then, since the reset below would otherwise write drag values of 0.
    _setup.Take(body);
    _setup.ResetMainBody(*body);
    PlaneVehicle::ToggleCollisionBetweenPlaneParts(false);
    switch (changed->physicsMode) {
        case Mode::Attached: {
            C c = C::FreezePositionZ | C::FreezeRotationY | C::FreezeRotationZ;
            // Either flag freezes pitch here, but only freezeRotationXBeforeFlying keeps it frozen
            // in Launched as well.
            if (freezeRotationXBeforeLaunched || freezeRotationXBeforeFlying) c = c | C::FreezeRotationX;
            body->SetConstraints(c);
            break;
        }
        case Mode::Dragging:
            body->SetConstraints(C::FreezeRotationX | C::FreezeRotationZ);
            body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
            break;
        case Mode::Launched:
            body->SetConstraints(freezeRotationXBeforeFlying ? C::FreezeRotationY | C::FreezeRotationX
                                                             : C::FreezeRotationY);
            // Linear drag stays at the stored value; only the angular drag is replaced for the
            // launch.
            body->SetAngularDrag(0.4f);
            break;
        // The reset has already removed every constraint, so the body can move and turn freely in
        // flight.
        case Mode::Flying:
            body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
            if (changed->jointsShouldBreak) changed->MakeJointsBreakable();
            break;
        case Mode::Crashed:
            body->SetDrag(0.1f);
            body->SetAngularDrag(0.2f);
            body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
            // Undoes the switch-off made before the switch, so parts collide with each other only
            // after a crash of a plane whose joints should break.
            if (changed->jointsShouldBreak) PlaneVehicle::ToggleCollisionBetweenPlaneParts(true);
            break;
        // Leaves the body exactly as the reset made it.
        case Mode::None:
            break;
    }
}

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
