/*
 * Ties the button's click subscription to the enabled period, holding it in _click.
 */
#include "Game/UI/Buttons/Others/MasterSlingshotCanvasButton.h"

namespace Game::UI::Buttons::Others {

void MasterSlingshotCanvasButton::OnEnable() {
    GameBehaviour::OnEnable();
    SubscribeToEvents();
}

void MasterSlingshotCanvasButton::OnDisable() {
    UnsubscribeFromEvents();
    GameBehaviour::OnDisable();
}

void MasterSlingshotCanvasButton::SubscribeToEvents() {
    // An active handle blocks a second subscription, which would run OnButtonClicked twice per
    // click.
    if (_click.active()) return;
    if (Engine::UI::Button* b = button.get()) _click = b->onClick.Subscribe([this] { OnButtonClicked(); });
}

void MasterSlingshotCanvasButton::UnsubscribeFromEvents() {
    _click.Reset();
}

}  // namespace Game::UI::Buttons::Others
