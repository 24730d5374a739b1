#pragma once
// Character: the pilot of an ordinary plane. It sits in the plane waving at the camera; at the
// crash it drops out as a ragdoll with no momentum of its own, and two seconds later it is back in
// its seat, turned to the camera, waving again. Only with the pilot A/B switch on: otherwise the
// plane switches the pilot off when it wakes and it never reacts to the crash.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/RagdollController.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Objects::Others {

class Character final : public Engine::Clonable<Character, Core::GameBehaviour>,
                        public Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<Engine::RagdollController> ragdollController;
    /// Played where the pilot is at the crash; may be missing.
    Engine::Template ejectionEffectTemplate;
    float ejectionForce = 0.01f;
    /// In the children when not set.
    Engine::Ref<Engine::Animator> animator;
    /// The joint on the pilot's own object (destroyed at start).
    Engine::Ref<Engine::FixedJoint> fixedJoint;
    Engine::Ref<Engine::Rigidbody> ragdollFixedJointRigidbodyToConnect;
    int wavingHash = Engine::Animator::StringToHash("Waving");

    /// The body the pilot's joint would hold on to: the first body of the plane's model.
    void RegisterPlane(Features::PlaneFlight::PlaneVehicle* plane);
    /// Turns to the main camera (when toggle) and sets "Waving"; nothing without an animator.
    void WavingToCamera(bool toggle);
    /// Ragdoll and active, or animation and kinematic; on destroys the joint.
    void ToggleRagdoll(bool on);
    /// The ejection effect, the joint gone, and no momentum of its own.
    void Eject();
    /// Every body of the pilot: gravity as given, no velocity, no spin.
    void AdjustVelocity(bool gravity);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnPlaneCrashed();
    void DestroyJoint();
    Engine::Routine StandUpRoutine();
};

}  // namespace Game::Objects::Others
