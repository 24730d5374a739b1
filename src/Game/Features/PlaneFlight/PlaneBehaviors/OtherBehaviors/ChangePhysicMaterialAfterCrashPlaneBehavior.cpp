/*
 * Waits for PlaneCrashedSignal and then swaps the physic material of one collider. Nothing here
 * restores the earlier material.
 */
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/ChangePhysicMaterialAfterCrashPlaneBehavior.h"

#include "Game/Signals/PlaneCrashedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

using Halvorn::SignalHub::SignalHub;

void ChangePhysicMaterialAfterCrashPlaneBehavior::SubscribeToEvents() {
    SignalHub::Get<Signals::PlaneCrashedSignal>().AddListener(
        this, &ChangePhysicMaterialAfterCrashPlaneBehavior::OnPlaneCrashed);
}

// Mirrors SubscribeToEvents: the same object and method must be given.
void ChangePhysicMaterialAfterCrashPlaneBehavior::UnsubscribeFromEvents() {
    SignalHub::Get<Signals::PlaneCrashedSignal>().RemoveListener(
        this, &ChangePhysicMaterialAfterCrashPlaneBehavior::OnPlaneCrashed);
}

void ChangePhysicMaterialAfterCrashPlaneBehavior::OnPlaneCrashed() {
    // A missing collider is skipped, while physicMaterial is passed on unchecked, even when null.
    if (Engine::Collider* c = collider.get()) c->SetSharedMaterial(physicMaterial);
}

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
