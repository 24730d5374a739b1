#pragma once
// GliderCharacter: the character who flies a glider plane (a hang glider's pilot, the wingsuit's
// flier). Data only: the glider behaviours switch its ragdoll and, for the wingsuit, hand the
// plane's main body and anchor points over to it.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/RagdollController.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Characters {

class GliderCharacter final : public Engine::Clonable<GliderCharacter, Core::GameBehaviour> {
public:
    Engine::Ref<Engine::RagdollController> ragdollController;
    /// The plane's main body with the ragdoll on (the ragdoll's own) and off (the suit's).
    Engine::Ref<Engine::Rigidbody> ragdollOnMainRigidbody;
    Engine::Ref<Engine::Rigidbody> ragdollOffMainRigidbody;
    /// Where the model's anchor points hang with the ragdoll on and off.
    Engine::Ref<Engine::Transform> ragdollOnPlaneModelPointsParent;
    Engine::Ref<Engine::Transform> ragdollOffPlaneModelPointsParent;
    /// Holds the ragdoll on to the glider (hang glider).
    Engine::Ref<Engine::FixedJoint> ragdollFixedJoint;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(ragdollController);
        map.Remap(ragdollOnMainRigidbody);
        map.Remap(ragdollOffMainRigidbody);
        map.Remap(ragdollOnPlaneModelPointsParent);
        map.Remap(ragdollOffPlaneModelPointsParent);
        map.Remap(ragdollFixedJoint);
    }
};

}  // namespace Game::Characters
