/*
 * Runs the button's two states, Ready and CoolDown, from a start time that the persistent data
 * manager keeps under timerKey. Awake wires the button and picks the interval, Start decides
 * whether the saved cooldown is already over, and Update redraws the state each frame. A press
 * starts the video routine with DoRewardAction as its callback, which stamps the timer and returns
 * the button to CoolDown. Update also reports the button to analytics once per appearance, using
 * IsVisible.
 */
#include "Game/Others/Others/RVTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/IAP/IAPManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/UI/Others/SliderWithBackground.h"
#include "Game/Utils/Others/Utils.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Di/Resolver.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Others::Others {

using Core::Config::ABConfigsHandler;

void RVTimer::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void RVTimer::Awake() {
    // A second call would subscribe the click again; OnCloned clears the flag so that a copy wires
    // its own button.
    if (_awoken) return;
    _awoken = true;
    if (timerKey.empty()) Engine::Debug::LogError("Timer key not set for " + gameObject()->name());
    if (timerText.get() == nullptr) Engine::Debug::LogError("Timer text not set for " + gameObject()->name());
    if (button.get() == nullptr) button = Engine::Ref<Engine::UI::Button>(GetComponent<Engine::UI::Button>());
    if (Engine::UI::Button* b = button.get()) b->onClick.Subscribe(this, [this] { OnPress(); });
    // The groups are gathered once, from the parents only, so a later move to another parent is
    // not followed.
    _parentCanvasGroups.clear();
    for (Engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        for (auto* group : t->gameObject()->GetComponents<Engine::UI::CanvasGroup>())
            _parentCanvasGroups.emplace_back(group);
    // The configured cooldown replaces the interval set on the component, and the purchaser
    // interval then replaces that.
    timerInterval = static_cast<float>(ABConfigsHandler::gemConfig.cooldownSeconds);
    if (ABConfigsHandler::purchaserConfig.nerfPurchaser &&
        Engine::PlayerPrefs::GetInt(Managers::IAP::IAPManager::PurchasedPrefsKey, 0) == 1)
        timerInterval = PurchaserInterval;
}

// The state begins as CoolDown, so only a finished timer needs handling here; UpdateDisplay
// catches one that ends later.
void RVTimer::Start() {
    if (persistentDataManager != nullptr && persistentDataManager->HasTimerFinished(timerKey, timerInterval))
        timerState = TimerStates::Ready;
}

void RVTimer::Update() {
    const bool visible = IsVisible();
    if (visible && !_showed) {
        Platform::PublisherSdk::PublisherSdk::Get().Analytics().NotifyRewardedVideoButtonShown(timerKey);
        _showed = true;
    }
    // Going out of sight arms the report again for the next appearance.
    if (!visible && _wasVisible) _showed = false;
    _wasVisible = visible;
    UpdateDisplay();
}

void RVTimer::OnDisable() {
    // Update does not run while disabled, so the hiding has to be recorded here.
    _showed = false;
    _wasVisible = false;
    GameBehaviour::OnDisable();
}

bool RVTimer::IsVisible() const {
    if (!gameObject()->activeInHierarchy()) return false;
    if (const Engine::UI::Button* b = button.get(); b != nullptr && !b->gameObject()->activeInHierarchy())
        return false;
    // One enabled parent group at zero alpha hides the button although its object is still active.
    for (const auto& ref : _parentCanvasGroups) {
        const Engine::UI::CanvasGroup* group = ref.get();
        if (group != nullptr && group->enabled() && group->alpha() <= 0.0f) return false;
    }
    return true;
}

void RVTimer::UpdateDisplay() {
    auto* slider = progressSlider.get();
    if (slider != nullptr) slider->Toggle(true);
    if (Engine::GameObject* back = ButtonBackground.get()) back->SetActive(false);
    if (timerState == TimerStates::CoolDown) {
        double remaining = persistentDataManager != nullptr
                               ? persistentDataManager->GetTimerRemaining(timerKey, timerInterval)
                               : 0.0;
        // Without a manager the remaining time is 0, so the button becomes ready. The ready look
        // is drawn by the next Update.
        if (remaining <= 0.0) {
            timerState = TimerStates::Ready;
            return;
        }
        if (Engine::UI::Text* caption = rvText.get()) caption->gameObject()->SetActive(false);
        if (Engine::UI::Text* text = timerText.get()) {
            text->gameObject()->SetActive(true);
            text->SetText(FormatRemaining(remaining));
        }
        if (Engine::UI::Button* b = button.get()) b->SetInteractable(false);
        if (timerInterval > 0.0f) {
            // The bar fills as time passes: with 600 s in all and 150 s left it is 1 - 0.25 =
            // 0.75. An interval of zero is kept out of the division.
            SetProgressBarFillAmount(1.0f - static_cast<float>(remaining / timerInterval));
        } else {
            SetProgressBarFillAmount(1.0f);
        }
        return;
    }
    if (Engine::UI::Button* b = button.get()) b->SetInteractable(true);
    if (Engine::UI::Text* caption = rvText.get()) caption->gameObject()->SetActive(true);
    if (Engine::UI::Text* text = timerText.get()) text->gameObject()->SetActive(false);
    if (slider != nullptr) slider->Toggle(false);
    if (Engine::GameObject* back = ButtonBackground.get()) back->SetActive(true);
}

// Fractions are cut off, so 59.9 s reads "00:59". Weekly shows days, hours and minutes: 93784 s
// reads "01:02:03", and its last 4 s are not shown.
std::string RVTimer::FormatRemaining(double seconds) const {
    auto total = static_cast<long long>(std::max(0.0, seconds));
    char text[32];
    if (timerType == TimerType::Weekly) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 86400, total / 3600 % 24,
                      total / 60 % 60);
    } else if (total >= 3600) {
        // A long cooldown (a configured interval of an hour or more) keeps its hours: minutes and
        // seconds alone would read 1 h 5 min as "05:00".
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld", total / 60, total % 60);
    }
    return text;
}

void RVTimer::SetProgressBarFillAmount(float f) {
    auto* slider = progressSlider.get();
    if (slider == nullptr) return;
    // The bar runs 0.05 ahead, so it shows a sliver at the start and is full from 0.95 on. NaN is
    // caught first because clamp would let it through.
    float value = f + 0.05f;
    value = std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f);
    slider->OnValueChanged(value);
}

void RVTimer::OnPress() {
    StartRoutine(
        Utils::Others::Utils::TryToWatchRVToDoRewardActionRoutine(timerKey, [this] { DoRewardAction(); }));
}

void RVTimer::DoRewardAction() {
    if (persistentDataManager == nullptr) return;
    // The stamp is set before Save so that the cooldown is part of what is saved.
    persistentDataManager->SetTimer(timerKey);
    timerState = TimerStates::CoolDown;
    persistentDataManager->Save();
}

void RVTimer::OnCloned(const Engine::CloneMap& map) {
    map.Remap(timerText);
    map.Remap(rvText);
    map.Remap(progressSlider);
    map.Remap(ButtonBackground);
    map.Remap(button);
    _parentCanvasGroups.clear();
    _awoken = false;
}

}  // namespace Game::Others::Others
