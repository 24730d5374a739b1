#pragma once
// MasterSlingshotCanvasButton: the power-launch offer on the slingshot screen; a click is
// announced with the button through the static event onPressed (the gameplay handler listens).

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

namespace Game::UI::Buttons::Others {

class MasterSlingshotCanvasButton : public Engine::Clonable<MasterSlingshotCanvasButton, Core::GameBehaviour>,
                                    public Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<Engine::UI::Button> button;

    static inline Engine::Event<MasterSlingshotCanvasButton*> onPressed;

    MasterSlingshotCanvasButton() = default;
    /// A copy listens to its own button once enabled.
    MasterSlingshotCanvasButton(const MasterSlingshotCanvasButton& other)
        : Engine::Clonable<MasterSlingshotCanvasButton, Core::GameBehaviour>(other),
          Core::IEventSubscriberDeclarator(other),
          button(other.button) {}

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override { map.Remap(button); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonClicked() { onPressed.Invoke(this); }

    Engine::Subscription _click;
};

}  // namespace Game::UI::Buttons::Others
