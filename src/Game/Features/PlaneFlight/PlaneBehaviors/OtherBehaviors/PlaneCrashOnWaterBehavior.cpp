/*
 * Relays PlaneVehicle's static water-entry event through this class's own static event for as long
 * as it is subscribed, passing on whichever plane was reported without filtering it.
 */
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneCrashOnWaterBehavior.h"

#include "Game/Features/PlaneFlight/PlaneVehicle.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

void PlaneCrashOnWaterBehavior::SubscribeToEvents() {
    PlaneVehicle::onEnteredWater.Subscribe(this, &PlaneCrashOnWaterBehavior::OnEnteredWater);
}

void PlaneCrashOnWaterBehavior::UnsubscribeFromEvents() {
    PlaneVehicle::onEnteredWater.Unsubscribe(this, &PlaneCrashOnWaterBehavior::OnEnteredWater);
}

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
