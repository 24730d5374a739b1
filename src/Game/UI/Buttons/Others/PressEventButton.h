#pragma once
// PressEventButton<Derived>: a button whose press only raises Derived's static onPressed (no
// payload); screens and the gameplay handler listen to the event, never to the button. The press
// listener is attached while the component is enabled (and has its button).

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

namespace Game::UI::Buttons::Others {

template <class Derived>
class PressEventButton : public Engine::Clonable<Derived, Core::GameBehaviour> {
public:
    static inline Engine::Event<> onPressed;

    Engine::Ref<Engine::UI::Button> button;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(button);
        _listening = nullptr;
    }

protected:
    void OnEnable() override {
        Core::GameBehaviour::OnEnable();
        Listen();
    }
    void OnDisable() override {
        if (Engine::UI::Button* b = _listening.get()) b->onClick.Unsubscribe(this);
        _listening = nullptr;
        Core::GameBehaviour::OnDisable();
    }
    /// Builders set the button after adding the component.
    void Start() override { Listen(); }

private:
    void Listen() {
        Engine::UI::Button* b = button.get();
        if (b == nullptr || _listening.get() == b) return;
        b->onClick.Subscribe(this, [] { onPressed.Invoke(); });
        _listening = b;
    }

    Engine::Ref<Engine::UI::Button> _listening;
};

}  // namespace Game::UI::Buttons::Others
