#pragma once
// GliderPlaneHangingGliderCharacterBehavior: the hang glider's pilot hangs prone under the keel,
// animated, until the crash; then the pilot becomes a ragdoll held on to the glider by its joint,
// so it dangles from the wreck instead of flying off.

#include "Game/Characters/GliderCharacter.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Features::PlaneFlight::PlaneBehaviors::GliderPlanesBehaviors {

class GliderPlaneHangingGliderCharacterBehavior final
    : public Engine::Clonable<GliderPlaneHangingGliderCharacterBehavior, Core::GameBehaviour>,
      public Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<Characters::GliderCharacter> gliderCharacter;
    /// What the pilot's joint holds on to as a ragdoll.
    Engine::Ref<Engine::Rigidbody> ragdollFixedJointRigidbodyToConnect;

    /// Ragdoll off.
    void Setup() { ToggleRagdoll(false); }
    /// Ragdoll and active, held by the joint; or animated and kinematic, the joint let go.
    void ToggleRagdoll(bool on);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override { ToggleRagdoll(false); }

private:
    void OnPlaneCrashed() { ToggleRagdoll(true); }
};

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::GliderPlanesBehaviors
