#include "Game/Shop/WingmanLevelUI.h"

#include <algorithm>

#include "Game/Handlers/WingmanProgression.h"
#include "Game/Signals/WingmanProgressChangedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

namespace Game::Shop {

namespace {

std::string Thousands(int value) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace

std::string WingmanLevelUI::ProgressText(int progress, int goal) {
    std::string text = Thousands(progress);
    text += " / ";
    text += Thousands(goal);
    text += " m";
    return text;
}

void WingmanLevelUI::OnEnable() {
    GameBehaviour::OnEnable();
    if (!_listener)
        _listener = Halvorn::SignalHub::SignalHub::Get<Signals::WingmanProgressChangedSignal>().AddListener(
            this, [this] { Refresh(); });
    if (auto* button = levelUpButton.get()) button->onClick.Subscribe(this, [this] { OnPressLevelUp(); });
    Refresh();
}

void WingmanLevelUI::OnDisable() {
    if (_listener)
        Halvorn::SignalHub::SignalHub::Get<Signals::WingmanProgressChangedSignal>().RemoveListener(
            *_listener);
    _listener.reset();
    if (auto* button = levelUpButton.get()) button->onClick.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void WingmanLevelUI::Refresh() {
    if (wingman == nullptr) return;
    int level = wingman->Wing_GetLevel();
    int goal = wingman->Wing_GetGoal();
    int progress = wingman->Wing_GetProgress();
    float fraction =
        goal < 1 ? 0.0f : std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0f, 1.0f);
    if (auto* slider = progressSlider.get()) slider->SetValue(fraction);
    if (auto* text = levelText.get()) text->SetText("Level " + std::to_string(level));
    if (auto* text = progressText.get()) text->SetText(ProgressText(progress, goal));
    bool canShow = wingman->CanLevelUp();
    if (auto* button = levelUpButton.get()) {
        button->gameObject()->SetActive(canShow);
        button->SetInteractable(canShow);
    }
    _lastCanShow = canShow;
}

void WingmanLevelUI::OnPressLevelUp() {
    if (wingman != nullptr && wingman->Wing_TryLevelUp(gemCostPerLevel))
        Handlers::WingmanProgression::RaiseOfflineEarningsMultiplier();
    Refresh();
}

}  // namespace Game::Shop
