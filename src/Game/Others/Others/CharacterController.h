#pragma once
// CharacterController: the button panel of the character test scene (not part of the game flow).
// Walk, run and jump set the animator triggers of the same names; the ragdoll button flips the
// character between its animated pose (every body below it kinematic) and a ragdoll (every body
// simulated), the animator running on either way.

#include <string_view>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine
namespace Engine::UI {
class Button;
}

namespace Game::Others::Others {

class CharacterController : public Engine::Clonable<CharacterController, Engine::Behaviour> {
public:
    Engine::Ref<Engine::Animator> animator;
    /// The character's root object; its bodies (inactive ones too) are switched.
    Engine::Ref<Engine::GameObject> character;
    Engine::Ref<Engine::UI::Button> walkButton;
    Engine::Ref<Engine::UI::Button> runButton;
    Engine::Ref<Engine::UI::Button> jumpButton;
    Engine::Ref<Engine::UI::Button> ragdollButton;
    bool isRagdoll = false;

    void SwitchToRagdoll();
    /// Sets any named trigger of the animator.
    void PlayAnimation(std::string_view trigger);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    /// Wires the four buttons.
    void Start() override;
};

}  // namespace Game::Others::Others
