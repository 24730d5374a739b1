#pragma once
// UseGoldenWingsButton: the in-flight golden-wings button. A press announces the button through
// the static event onPressed; the plane's golden-wings behaviour starts its boost on it.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/UI/Button.h"

namespace Game::UI::Buttons::Others {

class UseGoldenWingsButton final : public Engine::Clonable<UseGoldenWingsButton, Core::GameBehaviour>,
                                   public Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<Engine::UI::Button> button;

    static inline Engine::Event<UseGoldenWingsButton*> onPressed;

    UseGoldenWingsButton() = default;
    UseGoldenWingsButton(const UseGoldenWingsButton& other)
        : Engine::Clonable<UseGoldenWingsButton, Core::GameBehaviour>(other),
          Core::IEventSubscriberDeclarator(other),
          button(other.button) {}

    /// Raises onPressed with this button.
    void OnPressed() { onPressed.Invoke(this); }

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override { _click.Reset(); }
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(button); }

private:
    Engine::Subscription _click;
};

}  // namespace Game::UI::Buttons::Others
