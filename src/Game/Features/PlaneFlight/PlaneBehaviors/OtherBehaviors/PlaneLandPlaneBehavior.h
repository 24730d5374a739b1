#pragma once
// PlaneLandPlaneBehavior: the rigid-body set-up of an ordinary plane for each physics mode: what
// is frozen on the slingshot, the launch's angular drag, continuous detection and breakable joints
// in flight, and the crashed plane's drag. It configures its own plane only: while an engine tier
// upgrade holds two planes, each plane's behaviour sets up its own.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Features/PlaneFlight/PlaneBehaviors/OtherBehaviors/PlaneBodySetup.h"
#include "engine/Core/Ref.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

class PlaneLandPlaneBehavior final : public Engine::Clonable<PlaneLandPlaneBehavior, Core::GameBehaviour>,
                                     public Core::IEventSubscriberDeclarator {
public:
    bool freezeRotationXBeforeLaunched = false;
    bool freezeRotationXBeforeFlying = false;
    /// Its own plane; found in the parents when not set.
    Engine::Ref<PlaneVehicle> plane;

    /// The set-up for the plane's current mode (its own plane only).
    void Setup(PlaneVehicle* changed);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    PlaneBodySetup _setup;
};

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
