#pragma once
// UseRocketButton: the in-flight rocket button. A press plays "Collect1" and announces the button
// through the static event onPressed; the plane's rocket behaviour starts its boost on it, and a
// speed ring raises the same event with a button of its own.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/Button.h"

namespace Halvorn::AudioFramework {
class AudioManager;
}

namespace Game::UI::Buttons::UseRocketButton {

class UseRocketButton final : public Engine::Clonable<UseRocketButton, Core::GameBehaviour>,
                              public Core::IEventSubscriberDeclarator,
                              public Engine::IInjectable {
public:
    /// The clickable control; may be missing (a ring's button is never clicked).
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Halvorn::AudioFramework::AudioManager> audioManager;

    static inline Engine::Event<UseRocketButton*> onPressed;

    UseRocketButton() = default;
    UseRocketButton(const UseRocketButton& other)
        : Engine::Clonable<UseRocketButton, Core::GameBehaviour>(other),
          Core::IEventSubscriberDeclarator(other),
          Engine::IInjectable(other),
          button(other.button) {}

    /// Plays "Collect1" (pitch 1, not looped), then raises onPressed with this button.
    void OnPressed();

    void Inject(Engine::Resolver& resolver) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(button); }

private:
    Engine::Subscription _click;
};

}  // namespace Game::UI::Buttons::UseRocketButton
