/*
 * Keeps a joint's connected mass scale in step with the physics mode of one plane. Awake stores
 * the joint's own value and writes the rest value, mode changes then go through Apply, and
 * OnDestroy puts the stored value back.
 */
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneFixedJointConnectedMassScaleBehavior.h"

#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneBodySetup.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "engine/Core/GameObject.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

using Mode = PlaneVehicle::PhysicsMode;

void PlaneFixedJointConnectedMassScaleBehavior::Awake() {
    if (!fixedJoint) fixedJoint = gameObject()->GetComponent<Engine::FixedJoint>();
    if (!plane) plane = PlaneBodySetup::OwnPlane(*this);
    // The joint's value must be read before the rest value overwrites it, or OnDestroy would have
    // nothing original to restore.
    if (Engine::FixedJoint* joint = fixedJoint.get()) {
        savedConnectedMassScale = joint->connectedMassScale();
        savedConnectedMassScaleInitialized = true;
        joint->SetConnectedMassScale(restConnectedMassScale);
    }
}

void PlaneFixedJointConnectedMassScaleBehavior::OnValidate() {
    if (!fixedJoint) fixedJoint = gameObject()->GetComponent<Engine::FixedJoint>();
    if (!plane) plane = PlaneBodySetup::OwnPlane(*this);
}

void PlaneFixedJointConnectedMassScaleBehavior::OnDestroy() {
    // The flag covers a joint whose scale was never read: without it the field's default of 1
    // would be written as if it were the original.
    if (Engine::FixedJoint* joint = fixedJoint.get(); joint != nullptr && savedConnectedMassScaleInitialized)
        joint->SetConnectedMassScale(savedConnectedMassScale);
}

void PlaneFixedJointConnectedMassScaleBehavior::SubscribeToEvents() {
    PlaneVehicle::onChangedPhysicsMode.Subscribe(
        this, &PlaneFixedJointConnectedMassScaleBehavior::OnChangedPhysicsMode);
    // The event only reports changes, so the mode the plane is already in has to be applied here.
    Apply();
}

void PlaneFixedJointConnectedMassScaleBehavior::UnsubscribeFromEvents() {
    PlaneVehicle::onChangedPhysicsMode.Unsubscribe(
        this, &PlaneFixedJointConnectedMassScaleBehavior::OnChangedPhysicsMode);
}

// Awake keeps references that are already set, so a clone depends on this remapping to work with
// its own joint and plane.
void PlaneFixedJointConnectedMassScaleBehavior::OnCloned(const Engine::CloneMap& map) {
    map.Remap(fixedJoint);
    map.Remap(plane);
}

void PlaneFixedJointConnectedMassScaleBehavior::OnChangedPhysicsMode(PlaneVehicle* changed) {
    if (changed != nullptr && changed == plane.get()) Apply();
}

void PlaneFixedJointConnectedMassScaleBehavior::Apply() {
    PlaneVehicle* p = plane.get();
    Engine::FixedJoint* joint = fixedJoint.get();
    if (p == nullptr || joint == nullptr) return;
    Mode m = p->physicsMode;
    // With the default values, Flying gives 1, while Attached, Crashed and None give 10.
    bool inPlay = m == Mode::Dragging || m == Mode::Launched || m == Mode::Flying;
    joint->SetConnectedMassScale(inPlay ? interactibleConnectedMassScale : restConnectedMassScale);
}

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
