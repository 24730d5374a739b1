#pragma once
// GliderPlaneWingsuitGliderCharacterBehavior: the wingsuit's flier is the plane. Until the crash
// the suit's body flies and the flier's ragdoll rides in it, animated; at the crash the ragdoll
// takes over as the plane's main body: the anchor points (cameras, distance label) move onto it,
// the suit's contact relays go quiet and no impact effects play, the rockets are hidden, and the
// ragdoll tumbles on with the speed the suit had. The abandoned suit stops colliding and is no
// longer drawn.

#include "Game/Characters/GliderCharacter.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Features::PlaneFlight::PlaneBehaviors::GliderPlanesBehaviors {

class GliderPlaneWingsuitGliderCharacterBehavior final
    : public Engine::Clonable<GliderPlaneWingsuitGliderCharacterBehavior, Core::GameBehaviour>,
      public Core::IEventSubscriberDeclarator {
public:
    /// Its own plane; found in the parents when not set.
    Engine::Ref<PlaneVehicle> plane;
    Engine::Ref<Characters::GliderCharacter> gliderCharacter;

    /// Ragdoll off.
    void Setup() { ToggleRagdoll(false); }
    /// Hands the plane to the ragdoll (on) or back to the suit (off).
    void ToggleRagdoll(bool on);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override { ToggleRagdoll(false); }

private:
    void OnPlaneCrashed();
    /// The suit's bodies below off: collisions and drawing off while the ragdoll flies.
    void ToggleSuit(Engine::Rigidbody* off, bool flying);

    bool _suitParked = false;
};

}  // namespace Game::Features::PlaneFlight::PlaneBehaviors::GliderPlanesBehaviors
