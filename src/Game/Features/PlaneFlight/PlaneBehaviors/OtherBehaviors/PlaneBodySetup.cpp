/*
 * Remembers a body's drag values and restores them, with neutral physics settings, before a mode
 * applies its own. Take has to succeed before ResetMainBody runs, because until then both stored
 * values are 0.
 */
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneBodySetup.h"

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

void PlaneBodySetup::Take(Engine::Rigidbody* body) {
    // A null body leaves taken false, so a later call can still capture. After one capture the
    // values are fixed, which keeps drag set by a mode from replacing them.
    if (taken || body == nullptr) return;
    drag = body->drag();
    angularDrag = body->angularDrag();
    taken = true;
}

void PlaneBodySetup::ResetMainBody(Engine::Rigidbody& body) const {
    body.SetDrag(drag);
    body.SetAngularDrag(angularDrag);
    body.SetUseGravity(true);
    body.SetConstraints(Engine::RigidbodyConstraints::None);
    body.SetCollisionDetectionMode(Engine::CollisionDetectionMode::Discrete);
}

Engine::Rigidbody* PlaneBodySetup::MainBody(PlaneVehicle* plane) {
    if (plane == nullptr) return nullptr;
    Models::PlaneModels::PlaneModel* model = plane->GetPlaneModel();
    return model != nullptr ? model->mainRigidbody.get() : nullptr;
}

PlaneVehicle* PlaneBodySetup::OwnPlane(const Engine::Component& component) {
    return component.gameObject()->GetComponentInParent<PlaneVehicle>(true);
}

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
