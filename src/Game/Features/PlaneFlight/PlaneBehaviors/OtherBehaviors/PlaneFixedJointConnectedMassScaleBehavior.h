#pragma once
// PlaneFixedJointConnectedMassScaleBehavior: switches one joint's connected mass scale between a
// rest value (a heavy anchor while the plane sits or crashes) and a play value while the plane is
// pulled, launched or flying; the joint's own value comes back when the behaviour goes.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/FixedJoint.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {

class PlaneFixedJointConnectedMassScaleBehavior final
    : public Engine::Clonable<PlaneFixedJointConnectedMassScaleBehavior, Core::GameBehaviour>,
      public Core::IEventSubscriberDeclarator {
public:
    /// On its own object when not set.
    Engine::Ref<Engine::FixedJoint> fixedJoint;
    /// In the parents when not set.
    Engine::Ref<PlaneVehicle> plane;
    float restConnectedMassScale = 10.0f;
    float interactibleConnectedMassScale = 1.0f;
    float savedConnectedMassScale = 1.0f;
    bool savedConnectedMassScaleInitialized = false;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnValidate() override;

private:
    void OnChangedPhysicsMode(PlaneVehicle* changed);
    void Apply();
};

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors
