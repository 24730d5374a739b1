/*
 * Hands the role of the plane's main body from the suit to the flier's ragdoll at the crash, and
 * back when the ragdoll is turned off. ToggleRagdoll does the whole exchange in a fixed order:
 * ragdoll and its parent, anchor points, main rigidbody, contact relays, suit, impact effects.
 * Start runs it with off, and PlaneCrashedSignal runs it with on before the rockets are hidden.
 * _suitParked remembers whether the suit has been put away, so that ToggleSuit acts only on a real
 * change.
 */
#include "Game/Features/PlaneFlight/PlaneBehaviors/GliderPlanesBehaviors/GliderPlaneWingsuitGliderCharacterBehavior.h"

#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneBodySetup.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Objects/Others/Rocket.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Game/Utils/Others/ColliderListener.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Renderer.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::GliderPlanesBehaviors {

using Engine::RagdollController;
using Engine::Rigidbody;
using Engine::Transform;
using Halvorn::SignalHub::SignalHub;
using Utils::Others::ColliderListener;

namespace {

void ToggleListeners(Rigidbody* body, bool on) {
    if (body == nullptr) return;
    for (ColliderListener* l : body->gameObject()->GetComponentsInChildren<ColliderListener>(true))
        l->SetEnabled(on);
}

}  // namespace

void GliderPlaneWingsuitGliderCharacterBehavior::Awake() {
    // A plane set beforehand is kept. ToggleRagdoll only warns and returns without one, so this
    // must come before its first call.
    if (!plane) plane = OtherBehaviors::PlaneBodySetup::OwnPlane(*this);
}

void GliderPlaneWingsuitGliderCharacterBehavior::ToggleRagdoll(bool on) {
    Characters::GliderCharacter* character = gliderCharacter.get();
    Models::PlaneModels::PlaneModel* model = plane ? plane->GetPlaneModel() : nullptr;
    if (character == nullptr || model == nullptr) {
        Engine::Debug::LogWarning(
            "GliderPlaneWingsuitGliderCharacterBehavior: no gliderCharacter or plane model", this);
        return;
    }
    // Any of these may be null; the steps below check them one by one, so an incomplete character
    // is switched as far as its parts allow.
    Rigidbody* onBody = character->ragdollOnMainRigidbody.get();
    Rigidbody* offBody = character->ragdollOffMainRigidbody.get();
    Transform* ragdollRoot =
        character->ragdollController ? character->ragdollController->transform() : nullptr;
    // Taken before anything is switched, because ToggleSuit sets the suit's velocity to zero later
    // in this call.
    Engine::Vector3 velocity = offBody != nullptr ? offBody->velocity() : Engine::Vector3::zero();

    // 1. The ragdoll, its bodies out of the suit's hierarchy while they fly by themselves (else the
    // suit's relays, switched off below, would be the ragdoll's as well).
    if (on && ragdollRoot != nullptr && offBody != nullptr && ragdollRoot->IsChildOf(offBody->transform()))
        ragdollRoot->SetParent(model->transform(), true);
    // Going back, the ragdoll rides under the suit again; one that is already there is left alone,
    // so repeated off calls do not move it.
    if (!on && ragdollRoot != nullptr && offBody != nullptr && !ragdollRoot->IsChildOf(offBody->transform()))
        ragdollRoot->SetParent(offBody->transform(), true);
    if (RagdollController* r = character->ragdollController.get())
        r->SetState(on ? RagdollController::State::Ragdoll : RagdollController::State::Animated);
    // Comes after SetState because bodies that are still kinematic are skipped. The others all get
    // the same linear velocity, so the figure carries on as a whole at the suit's speed.
    if (on)
        if (RagdollController* r = character->ragdollController.get())
            for (const auto& b : r->bodies)
                if (Rigidbody* rb = b.get(); rb != nullptr && !rb->isKinematic()) rb->SetVelocity(velocity);

    // 2. The anchor points onto their new parent, at its origin.
    Transform* pointsParent = on ? character->ragdollOnPlaneModelPointsParent.get()
                                 : character->ragdollOffPlaneModelPointsParent.get();
    if (model->planeModelPoints && pointsParent != nullptr) {
        Transform* points = model->planeModelPoints->transform();
        points->SetParent(pointsParent, true);
        // Reset after the change of parent, so the points match the new parent exactly, whatever
        // offset or scale they had before.
        points->SetLocalPositionAndRotation(Engine::Vector3::zero(), Engine::Quaternion::identity());
        points->SetLocalScale(Engine::Vector3::one());
    }

    // 3. The main body.
    Rigidbody* main = on ? onBody : offBody;
    // A missing body leaves the current main one in place, and a body that is already main is not
    // replaced again.
    if (main != nullptr && model->mainRigidbody.get() != main) model->ReplaceMainRigidbody(main);

    // 4. The contact relays.
    ToggleListeners(onBody, on);
    // The relays of the two bodies are set opposite ways, so contacts are reported from the body
    // that now stands for the plane.
    ToggleListeners(offBody, !on);
    ToggleSuit(offBody, !on);

    // 5. No impact effects from a ragdoll.
    plane->shouldCreateOnCollisionParticleSystem = !on;
}

void GliderPlaneWingsuitGliderCharacterBehavior::ToggleSuit(Rigidbody* off, bool flying) {
    // Returns when nothing changes: at Start flying is true and _suitParked false, so the suit
    // keeps its own settings. At the crash flying is false, and the suit is parked.
    if (off == nullptr || flying == !_suitParked) return;
    _suitParked = !flying;
    for (Rigidbody* rb : off->gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
        if (!flying) {
            // Motion is cleared before the switch to kinematic, so the suit has no old speed left
            // when it is released again.
            rb->SetVelocity(Engine::Vector3::zero());
            rb->SetAngularVelocity(Engine::Vector3::zero());
        }
        rb->SetIsKinematic(!flying);
        rb->SetDetectCollisions(flying);
    }
    for (Engine::Renderer* r : off->gameObject()->GetComponentsInChildren<Engine::Renderer>(true))
        r->SetEnabled(flying);
}

void GliderPlaneWingsuitGliderCharacterBehavior::OnPlaneCrashed() {
    ToggleRagdoll(true);
    Models::PlaneModels::PlaneModel* model = plane ? plane->GetPlaneModel() : nullptr;
    // Checked again because ToggleRagdoll may have returned early; with a model but no character,
    // the rockets are still hidden.
    if (model == nullptr) return;
    for (Objects::Others::Rocket* rocket : model->GetActiveRocketsList())
        if (rocket != nullptr) rocket->gameObject()->SetActive(false);
}

void GliderPlaneWingsuitGliderCharacterBehavior::SubscribeToEvents() {
    SignalHub::Get<Signals::PlaneCrashedSignal>().AddListener(
        this, &GliderPlaneWingsuitGliderCharacterBehavior::OnPlaneCrashed);
}

void GliderPlaneWingsuitGliderCharacterBehavior::UnsubscribeFromEvents() {
    SignalHub::Get<Signals::PlaneCrashedSignal>().RemoveListener(
        this, &GliderPlaneWingsuitGliderCharacterBehavior::OnPlaneCrashed);
}

void GliderPlaneWingsuitGliderCharacterBehavior::OnCloned(const Engine::CloneMap& map) {
    map.Remap(plane);
    map.Remap(gliderCharacter);
    // A clone starts as not parked, so its first crash parks its suit even if the source had
    // already crashed.
    _suitParked = false;
}

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::GliderPlanesBehaviors
