/*
 * Subscribes OnClick to the card's UI button while enabled, trying in OnEnable and again in Start,
 * with _listening guarding against a double subscription.
 */
#include "Game/UI/Buttons/Others/UpgradeCardButton.h"

namespace Game::UI::Buttons::Others {

void UpgradeCardButton::ToggleEnabled(bool on) {
    if (Engine::UI::Button* b = button.get()) b->SetEnabled(on);
}

void UpgradeCardButton::OnEnable() {
    GameBehaviour::OnEnable();
    Listen();
}

void UpgradeCardButton::Start() {
    Listen();
}

void UpgradeCardButton::Listen() {
    if (Engine::UI::Button* b = button.get(); b != nullptr && !_listening) {
        b->onClick.Subscribe(this, &UpgradeCardButton::OnClick);
        _listening = true;
    }
}

void UpgradeCardButton::OnDisable() {
    // The reference must still name the button that Listen subscribed to, since the listener is
    // removed through it.
    if (Engine::UI::Button* b = button.get(); b != nullptr && _listening)
        b->onClick.Unsubscribe(this, &UpgradeCardButton::OnClick);
    _listening = false;
    GameBehaviour::OnDisable();
}

}  // namespace Game::UI::Buttons::Others
