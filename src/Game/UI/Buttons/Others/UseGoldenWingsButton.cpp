/*
 * Subscribes the UI click to OnPressed; an active subscription makes repeated calls return early,
 * and a missing button leaves it unset.
 */
#include "Game/UI/Buttons/Others/UseGoldenWingsButton.h"

#include "engine/UI/Button.h"

namespace Game::UI::Buttons::Others {

void UseGoldenWingsButton::SubscribeToEvents() {
    if (_click.active()) return;
    if (Engine::UI::Button* b = button.get()) _click = b->onClick.Subscribe([this] { OnPressed(); });
}

}  // namespace Game::UI::Buttons::Others
