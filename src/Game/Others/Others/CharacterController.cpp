/*
 * Subscribes the panel's buttons once at start and turns their clicks into animator triggers or a
 * ragdoll switch. References left unset are skipped, so a partly filled panel still works.
 */
#include "Game/Others/Others/CharacterController.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/UI/Button.h"

namespace Game::Others::Others {

void CharacterController::OnCloned(const Engine::CloneMap& map) {
    map.Remap(animator);
    map.Remap(character);
    map.Remap(walkButton);
    map.Remap(runButton);
    map.Remap(jumpButton);
    map.Remap(ragdollButton);
}

void CharacterController::Start() {
    auto wire = [this](const Engine::Ref<Engine::UI::Button>& button, auto action) {
        if (Engine::UI::Button* b = button.get()) b->onClick.Subscribe(gameObject(), action);
    };
    wire(walkButton, [this] { PlayAnimation("Walk"); });
    wire(runButton, [this] { PlayAnimation("Run"); });
    wire(jumpButton, [this] { PlayAnimation("Jump"); });
    wire(ragdollButton, [this] { SwitchToRagdoll(); });
}

void CharacterController::SwitchToRagdoll() {
    // The old flag doubles as the new kinematic state. The first press finds false and passes
    // false, so physics takes the bodies over; the second finds true and makes them kinematic
    // again.
    bool wasRagdoll = isRagdoll;
    isRagdoll = !isRagdoll;
    Engine::GameObject* root = character.get();
    // The flag has flipped by now, so it changes even when there is no character to switch.
    if (root == nullptr) return;
    for (Engine::Rigidbody* body : root->GetComponentsInChildren<Engine::Rigidbody>(true))
        body->SetIsKinematic(wasRagdoll);
}

void CharacterController::PlayAnimation(std::string_view trigger) {
    if (Engine::Animator* a = animator.get()) a->SetTrigger(trigger);
}

}  // namespace Game::Others::Others
