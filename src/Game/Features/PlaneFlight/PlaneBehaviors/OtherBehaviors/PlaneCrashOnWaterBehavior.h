#pragma once
// PlaneCrashOnWaterBehavior: on planes whose flight water ends, every water entry of a plane is
// passed on as onPlaneEnteredWater; the gameplay handler starts the crash on it.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Event.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

class PlaneCrashOnWaterBehavior final
    : public Engine::Clonable<PlaneCrashOnWaterBehavior, Core::GameBehaviour>,
      public Core::IEventSubscriberDeclarator {
public:
    static inline Engine::Event<PlaneVehicle*> onPlaneEnteredWater;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

private:
    void OnEnteredWater(PlaneVehicle* plane) { onPlaneEnteredWater.Invoke(plane); }
};

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
