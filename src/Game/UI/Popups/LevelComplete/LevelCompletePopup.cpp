#include "Game/UI/Popups/LevelComplete/LevelCompletePopup.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

namespace Game::UI::Popups::LevelComplete {

void LevelCompletePopup::Open(LevelCompletePopupProperties properties) {
    _properties = std::move(properties);
    _open = true;
    gameObject()->SetActive(true);
    if (auto* t = rewardText.get()) t->gameObject()->SetActive(false);
    if (auto* b = continueButton.get()) {
        b->gameObject()->SetActive(false);
        if (!_subscribed) {
            _subscribed = true;
            b->onClick.Subscribe(this, [this] { OnContinueClicked(); });
        }
    }
}

void LevelCompletePopup::Close() {
    _open = false;
    gameObject()->SetActive(false);
}

Engine::Routine LevelCompletePopup::PlaySequence(bool showRewardText, bool showContinueButton,
                                                 std::function<void()> onFinished) {
    co_await Engine::WaitForSeconds{RewardLineDelaySeconds};
    if (showRewardText)
        if (auto* t = rewardText.get()) t->gameObject()->SetActive(true);
    co_await Engine::WaitForSeconds{ContinueDelaySeconds};
    if (showContinueButton)
        if (auto* b = continueButton.get()) b->gameObject()->SetActive(true);
    if (onFinished) onFinished();
}

void LevelCompletePopup::OnContinueClicked() {
    if (!_open) return;
    if (_properties.OnContinuePressed) _properties.OnContinuePressed();
}

}  // namespace Game::UI::Popups::LevelComplete
