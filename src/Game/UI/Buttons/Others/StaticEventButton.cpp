/*
 * Ties the button's click to OnClick between enable and disable; both OnEnable and Start call
 * Bind, and _bound lets only the first call that finds a button subscribe.
 */
#include "Game/UI/Buttons/Others/StaticEventButton.h"

#include "engine/UI/Button.h"

namespace Game::UI::Buttons::Others {

void StaticEventButton::OnEnable() {
    GameBehaviour::OnEnable();
    Bind();
}

void StaticEventButton::Start() {
    Bind();
}

void StaticEventButton::Bind() {
    if (_bound) return;
    if (Engine::UI::Button* b = button.get()) {
        _click = b->onClick.Subscribe([this] { OnClick(); });
        _bound = true;
    }
}

void StaticEventButton::OnDisable() {
    _click = {};
    _bound = false;
    GameBehaviour::OnDisable();
}

}  // namespace Game::UI::Buttons::Others
