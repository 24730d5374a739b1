#pragma once
// PlaneSeaPlaneBehavior: the rigid-body set-up of a sea plane, which floats on its buoyancy
// points and ends its flight by coming to rest on water. Like the land set-up it configures its
// own plane only. The rest check runs once at a time: a new water entry replaces the running
// check, and the rest is announced once per plane.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneBodySetup.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

class PlaneSeaPlaneBehavior final : public Engine::Clonable<PlaneSeaPlaneBehavior, Core::GameBehaviour>,
                                    public Core::IEventSubscriberDeclarator {
public:
    /// Its own plane; found in the parents when not set.
    Engine::Ref<PlaneVehicle> plane;
    /// Set at the first flight; never cleared.
    bool canStopOnWater = false;
    /// Set when the plane came to rest on water; never cleared.
    bool hasStoppedOnWater = false;

    /// The sea plane came to rest on water (the gameplay handler ends the flight).
    static inline Engine::Event<> onStoppedOnWater;

    /// The set-up for the plane's current mode (its own plane only).
    void Setup(PlaneVehicle* changed);
    /// Every BuoyancySimulator below this object on or off.
    void ToggleBuoyancy(bool on);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void OnEnteredWater(PlaneVehicle* entered);
    void OnExitWater();
    void OnPlaneTierUpgraded(bool upgraded);
    Engine::Routine StopOnWaterRoutine(Engine::Ref<PlaneVehicle> target);

    Engine::Coroutine _stopCheck;
    PlaneBodySetup _setup;
};

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
