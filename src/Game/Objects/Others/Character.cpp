/*
 * Switches the pilot between an animated, waving figure and a physical ragdoll. Start puts it in
 * the animated state and removes its joint. The crash signal, received between SubscribeToEvents
 * and UnsubscribeFromEvents, turns the ragdoll on, ejects the pilot and starts a routine that
 * returns to the animated state. ToggleRagdoll and WavingToCamera serve both ends of that cycle.
 */
#include "Game/Objects/Others/Character.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Camera.h"

namespace Game::Objects::Others {

using Halvorn::SignalHub::SignalHub;

void Character::Awake() {
    fixedJoint = gameObject()->GetComponent<Engine::FixedJoint>();
    if (!animator) animator = gameObject()->GetComponentInChildren<Engine::Animator>(true);
}

void Character::Start() {
    ToggleRagdoll(false);
    // Copied because DestroyJoint resets the member, and the joint is still needed below.
    Engine::Ref<Engine::FixedJoint> joint = fixedJoint;
    DestroyJoint();
    WavingToCamera(true);
    // The joint goes at the end of the frame; through the handle a later touch finds it gone.
    if (Engine::FixedJoint* j = joint.get()) j->SetConnectedBody(ragdollFixedJointRigidbodyToConnect.get());
}

void Character::SubscribeToEvents() {
    SignalHub::Get<Signals::PlaneCrashedSignal>().AddListener(this, &Character::OnPlaneCrashed);
}

void Character::UnsubscribeFromEvents() {
    SignalHub::Get<Signals::PlaneCrashedSignal>().RemoveListener(this, &Character::OnPlaneCrashed);
}

void Character::OnCloned(const Engine::CloneMap& map) {
    map.Remap(ragdollController);
    map.Remap(animator);
    map.Remap(fixedJoint);
    map.Remap(ragdollFixedJointRigidbodyToConnect);
}

void Character::RegisterPlane(Features::PlaneFlight::PlaneVehicle* plane) {
    auto* model = plane != nullptr ? plane->GetPlaneModel() : nullptr;
    // The search leaves out inactive objects. A null plane, or one without a model, clears the
    // body registered before.
    ragdollFixedJointRigidbodyToConnect =
        model != nullptr ? model->gameObject()->GetComponentInChildren<Engine::Rigidbody>(false) : nullptr;
}

// Resetting the handle makes a repeated call harmless, which matters because the crash gets here
// twice, through ToggleRagdoll and again through Eject.
void Character::DestroyJoint() {
    if (Engine::FixedJoint* j = fixedJoint.get()) Engine::Object::Destroy(j);
    fixedJoint.reset();
}

void Character::WavingToCamera(bool toggle) {
    Engine::Animator* a = animator.get();
    if (a == nullptr) return;
    if (toggle)
        if (Engine::Camera* camera = Engine::Camera::main()) {
            Engine::Vector3 to = camera->transform()->position() - transform()->position();
            // A direction needs some length: the limit is on the square, so a camera within 0.001
            // units leaves the rotation as it is. The vertical part is kept, so the pilot also
            // tilts towards a higher camera.
            if (to.sqrMagnitude() > 1e-6f)
                transform()->SetRotation(
                    Engine::Quaternion::LookRotation(to.normalized(), Engine::Vector3::up()));
        }
    a->SetBool("Waving", toggle);
}

void Character::ToggleRagdoll(bool on) {
    if (Engine::RagdollController* r = ragdollController.get()) {
        r->SetState(on ? Engine::RagdollController::State::Ragdoll
                       : Engine::RagdollController::State::Animated);
        r->SetMode(on ? Engine::RagdollController::Mode::Active : Engine::RagdollController::Mode::Kinematic);
    }
    if (on) DestroyJoint();
}

void Character::Eject() {
    if (ejectionEffectTemplate)
        InstantiateParticleSystemAndDestroyAfterDone(ejectionEffectTemplate, transform()->position());
    DestroyJoint();
    AdjustVelocity(true);
}

void Character::AdjustVelocity(bool gravity) {
    // Inactive children are included, so no limb keeps an old speed or a different gravity
    // setting.
    for (Engine::Rigidbody* rb : gameObject()->GetComponentsInChildren<Engine::Rigidbody>(true)) {
        rb->SetUseGravity(gravity);
        rb->SetVelocity(Engine::Vector3::zero());
        rb->SetAngularVelocity(Engine::Vector3::zero());
    }
}

void Character::OnPlaneCrashed() {
    if (!Core::Config::ABConfigsHandler::characterConfig.showCharacter) return;
    // The ragdoll comes first, so the bodies have left kinematic mode by the time Eject clears
    // their velocities and turns gravity on.
    ToggleRagdoll(true);
    Eject();
    StartRoutine(StandUpRoutine());
}

Engine::Routine Character::StandUpRoutine() {
    // The routine waits without blocking, and the pilot stays a ragdoll for these two seconds.
    co_await Engine::WaitForSeconds(2.0f);
    ToggleRagdoll(false);
    WavingToCamera(true);
}

}  // namespace Game::Objects::Others
