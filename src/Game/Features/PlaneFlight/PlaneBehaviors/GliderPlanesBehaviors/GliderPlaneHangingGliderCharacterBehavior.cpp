/*
 * Switches the pilot between an animated figure and a ragdoll tied to the glider. Start puts it in
 * the animated state and PlaneCrashedSignal in the ragdoll state, both through ToggleRagdoll,
 * which sets the ragdoll controller first and the joint second.
 */
#include "Game/Features/PlaneFlight/PlaneBehaviors/GliderPlanesBehaviors/GliderPlaneHangingGliderCharacterBehavior.h"

#include "Game/Signals/PlaneCrashedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::GliderPlanesBehaviors {

using Engine::RagdollController;
using Halvorn::SignalHub::SignalHub;

void GliderPlaneHangingGliderCharacterBehavior::ToggleRagdoll(bool on) {
    Characters::GliderCharacter* character = gliderCharacter.get();
    if (character == nullptr) {
        Engine::Debug::LogWarning("GliderPlaneHangingGliderCharacterBehavior: no gliderCharacter", this);
        return;
    }
    // Controller and joint are each optional: a pilot lacking one still gets the other switched.
    if (RagdollController* r = character->ragdollController.get()) {
        r->SetState(on ? RagdollController::State::Ragdoll : RagdollController::State::Animated);
        r->SetMode(on ? RagdollController::Mode::Active : RagdollController::Mode::Kinematic);
    }
    // Without a connected body a joint would pin the pilot to the world: off, it holds nothing.
    if (Engine::FixedJoint* joint = character->ragdollFixedJoint.get()) {
        joint->SetConnectedBody(on ? ragdollFixedJointRigidbodyToConnect.get() : nullptr);
        // Enabled only after the body is connected, and only if there is one; with no body set,
        // the ragdoll falls free.
        joint->SetEnabled(on && ragdollFixedJointRigidbodyToConnect);
    }
}

void GliderPlaneHangingGliderCharacterBehavior::SubscribeToEvents() {
    SignalHub::Get<Signals::PlaneCrashedSignal>().AddListener(
        this, &GliderPlaneHangingGliderCharacterBehavior::OnPlaneCrashed);
}

// Must name the same object and method as SubscribeToEvents for the listener to be found.
void GliderPlaneHangingGliderCharacterBehavior::UnsubscribeFromEvents() {
    SignalHub::Get<Signals::PlaneCrashedSignal>().RemoveListener(
        this, &GliderPlaneHangingGliderCharacterBehavior::OnPlaneCrashed);
}

// Without the remapping, a clone's references would still name the original's pilot and body.
void GliderPlaneHangingGliderCharacterBehavior::OnCloned(const Engine::CloneMap& map) {
    map.Remap(gliderCharacter);
    map.Remap(ragdollFixedJointRigidbodyToConnect);
}

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::GliderPlanesBehaviors
