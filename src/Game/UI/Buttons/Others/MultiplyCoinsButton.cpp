/*
 * Passes an RVButton's reward and click events on as static events that carry this button, so
 * listeners need no reference to an instance. OnEnable and Start both try to attach, and
 * _listening keeps the second try from subscribing twice.
 */
#include "Game/UI/Buttons/Others/MultiplyCoinsButton.h"

#include "Game/UI/Buttons/Others/RVButton.h"

namespace Game::UI::Buttons::Others {

void MultiplyCoinsButton::OnEnable() {
    GameBehaviour::OnEnable();
    Listen();
}

void MultiplyCoinsButton::Start() {
    if (RVButton* rv = rvButton.get()) rv->ToggleEnabled(true);
    Listen();
}

void MultiplyCoinsButton::Listen() {
    RVButton* rv = rvButton.get();
    if (rv == nullptr || _listening) return;
    rv->rewardAction.Subscribe(this, &MultiplyCoinsButton::RVButtonRewardAction);
    rv->clickAction.Subscribe(this, &MultiplyCoinsButton::RVButtonClicAction);
    _listening = true;
}

void MultiplyCoinsButton::OnDisable() {
    if (RVButton* rv = rvButton.get()) {
        rv->rewardAction.Unsubscribe(this, &MultiplyCoinsButton::RVButtonRewardAction);
        rv->clickAction.Unsubscribe(this, &MultiplyCoinsButton::RVButtonClicAction);
    }
    _listening = false;
    GameBehaviour::OnDisable();
}

void MultiplyCoinsButton::OnCloned(const Engine::CloneMap& map) {
    map.Remap(rvButton);
    // A flag copied as true would make Listen return early, and the clone would relay nothing.
    _listening = false;
}

}  // namespace Game::UI::Buttons::Others
