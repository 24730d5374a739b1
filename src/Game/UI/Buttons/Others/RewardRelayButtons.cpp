/*
 * Relays a paid video and a plain press to static events. DoubleCoinsButton stays subscribed from
 * Start to OnDestroy, even while disabled, whereas CollectX2Button listens only while enabled.
 */
#include "Game/UI/Buttons/Others/RewardRelayButtons.h"

#include "Game/UI/Buttons/Others/RVButton.h"

namespace Game::UI::Buttons::Others {

void DoubleCoinsButton::Start() {
    if (RVButton* rv = rvButton.get()) {
        rv->ToggleEnabled(true);
        rv->rewardAction.Subscribe(this, &DoubleCoinsButton::OnReward);
    }
}

void DoubleCoinsButton::OnDestroy() {
    if (RVButton* rv = rvButton.get()) rv->rewardAction.Unsubscribe(this, &DoubleCoinsButton::OnReward);
}

void DoubleCoinsButton::OnCloned(const Engine::CloneMap& map) {
    map.Remap(rvButton);
}

void CollectX2Button::OnEnable() {
    GameBehaviour::OnEnable();
    Listen();
}

void CollectX2Button::Start() {
    Listen();
}

void CollectX2Button::Listen() {
    Engine::UI::Button* b = button.get();
    // OnEnable can run before the button is set, so Start tries again; the flag stops a second
    // subscription, which would raise onPressed twice per click.
    if (b == nullptr || _listening) return;
    b->onClick.Subscribe(this, &CollectX2Button::OnClick);
    _listening = true;
}

void CollectX2Button::OnDisable() {
    if (Engine::UI::Button* b = button.get()) b->onClick.Unsubscribe(this, &CollectX2Button::OnClick);
    _listening = false;
    GameBehaviour::OnDisable();
}

}  // namespace Game::UI::Buttons::Others
