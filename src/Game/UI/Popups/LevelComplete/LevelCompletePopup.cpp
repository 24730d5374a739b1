/*
 * Runs the level-complete ceremony as a coroutine that reveals the popup's pieces step by step.
 * Open hides the pieces, blocks input and creates a fresh cancel token, so it has to come before
 * PlaySequence, which keeps its own copy of that token. Open and Close stop a running sequence by
 * setting the token it holds, and the sequence checks it after each wait. Input returns with the
 * continue button, whose first press blocks it again and runs the stored action.
 */
#include "Game/UI/Popups/LevelComplete/LevelCompletePopup.h"

#include <utility>

#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::UI::Popups::LevelComplete {

using Utils::Others::Extensions::DoElasticPunchInTween;

void LevelCompletePopup::Inject(Engine::Resolver& resolver) {
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

void LevelCompletePopup::Open(LevelCompletePopupProperties properties) {
    _properties = std::move(properties);
    _open = true;
    gameObject()->SetActive(true);
    ResetState();
    ToggleInput(false);
    // The old token is set before it is replaced: a sequence from an earlier Open still holds it
    // and stops, while the new one starts from false.
    CancelSequence();
    _cancelled = std::make_shared<bool>(false);
    // The _listening guard keeps a second Open without a Close between from subscribing the
    // handler twice, and Close from removing one that was not added.
    if (Engine::UI::Button* button = continueButton.get(); button != nullptr && !_listening) {
        button->onClick.Subscribe(this, &LevelCompletePopup::OnPressedLevelFinishedPanelContinueButton);
        _listening = true;
    }
    continuePressed = false;
}

void LevelCompletePopup::Close() {
    _open = false;
    CancelSequence();
    _cancelled.reset();
    if (Engine::UI::Button* button = continueButton.get(); button != nullptr && _listening)
        button->onClick.Unsubscribe(this, &LevelCompletePopup::OnPressedLevelFinishedPanelContinueButton);
    _listening = false;
    gameObject()->SetActive(false);
}

void LevelCompletePopup::CancelSequence() {
    if (_cancelled) *_cancelled = true;
}

void LevelCompletePopup::ToggleInput(bool on) {
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        group->SetInteractable(on);
        group->SetBlocksRaycasts(on);
    }
}

void LevelCompletePopup::ResetState() {
    if (auto* t = levelClearedText.get()) t->gameObject()->SetActive(false);
    if (auto* t = levelRewardText.get()) t->gameObject()->SetActive(false);
    if (auto* t = continueButtonTransform.get()) t->gameObject()->SetActive(false);
    if (auto* p = levelFinishedUIParticleSystem.get()) p->gameObject()->SetActive(false);
}

void LevelCompletePopup::ShowAnimated(Engine::UI::Text* text) {
    if (text == nullptr) return;
    text->gameObject()->SetActive(true);
    DoElasticPunchInTween(text->transform(), 1.0f, 1.0f);
}

void LevelCompletePopup::ShowContinueButton() {
    // Input opens before the null check, so it is enabled even when no button transform is
    // assigned.
    ToggleInput(true);
    Engine::Transform* t = continueButtonTransform.get();
    if (t == nullptr) return;
    t->gameObject()->SetActive(true);
    DoElasticPunchInTween(t, 1.0f, 1.0f);
}

void LevelCompletePopup::PlaySound(const char* clip) {
    if (audioManager != nullptr) audioManager->PlaySound(clip, 1.0f, false);
}

Engine::Routine LevelCompletePopup::DelayAsync(float seconds, Token cancelled) {
    if (seconds <= 0.0f || !cancelled || *cancelled) co_return;
    const float end = Engine::Time::time() + seconds;
    // The raw pointer stays valid through the wait because the by-value token lives in this
    // coroutine's frame. With 0.5 seconds at time 10 the wait ends at 10.5, or sooner once the
    // flag turns true.
    const bool* flag = cancelled.get();
    auto done = [flag, end] { return *flag || Engine::Time::time() >= end; };
    co_await Engine::WaitUntil{done};
}

Engine::Routine LevelCompletePopup::PlaySequence(bool showRewardText, bool showContinueButton,
                                                 std::function<void()> onFinish) {
    // The popup may go with its scene while the handler still waits: hold a weak handle.
    Engine::Ref<LevelCompletePopup> self(this);
    // Without a token, as after Close, the sequence gets one that is already true and ends at its
    // first check.
    Token cancelled = _cancelled ? _cancelled : std::make_shared<bool>(true);
    auto stopped = [&self, &cancelled] { return *cancelled || self.get() == nullptr; };

    ShowAnimated(levelClearedText.get());
    PlaySound("Collect1");
    co_await DelayAsync(confirmStepDelay, cancelled);
    if (stopped()) co_return;
    if (showRewardText) {
        ShowAnimated(levelRewardText.get());
        PlaySound("Collect1");
        co_await DelayAsync(confirmStepDelay, cancelled);
        if (stopped()) co_return;
    }
    if (Engine::ParticleSystem* burst = levelFinishedUIParticleSystem.get()) {
        burst->gameObject()->SetActive(true);
        burst->Play();
    }
    if (onFinish) onFinish();
    // onFinish may close or destroy the popup, so the check is repeated before any member is read
    // again. With the default delays and the reward line, the burst comes after 0.5 + 0.5 seconds
    // and the button 0.75 later, at about 1.75.
    if (stopped()) co_return;
    if (showContinueButton) {
        const float delay = continueDelay;
        co_await DelayAsync(delay, cancelled);
        if (stopped()) co_return;
        ShowContinueButton();
        PlaySound("Popup1");
    } else {
        co_await DelayAsync(finishDelay, cancelled);
    }
}

void LevelCompletePopup::OnPressedLevelFinishedPanelContinueButton() {
    if (continuePressed) return;
    // Set before the action runs, so a press arriving during it is ignored; the next Open clears
    // it.
    continuePressed = true;
    ToggleInput(false);
    if (_properties.OnContinuePressed) _properties.OnContinuePressed();
}

void LevelCompletePopup::OnCloned(const Engine::CloneMap& map) {
    map.Remap(continueButtonTransform);
    map.Remap(continueButton);
    map.Remap(levelFinishedUIParticleSystem);
    map.Remap(levelClearedText);
    map.Remap(levelRewardText);
    map.Remap(canvasGroup);
    // The button handler was subscribed for the source object, not the clone. A copied true here
    // would make the clone's Open skip its own subscription.
    _listening = false;
    _open = false;
}

}  // namespace Game::UI::Popups::LevelComplete
