/*
 * Puts an offer into the panel queue and takes it through to an answer. At each gameplay setup
 * signal OnGameplaySetup asks CanShow and enqueues the popup; Show then keeps the queue's callback
 * and opens the screen. A reward or a dismissal stores today's date, after which CloseOnly closes
 * the screen and runs the callback. Inject has to come before the signal, since CanShow refuses
 * without its managers.
 */
#include "Game/UI/Popups/UnlockWings/UnlockWingsPopup.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Core/Clock.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"

namespace Game::UI::Popups::UnlockWings {

using Core::Config::ABConfigsHandler;
using Halvorn::SignalHub::SignalHub;

void UnlockWingsPopup::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
    uiFrame = resolver.Resolve<Halvorn::UIFramework::UIFrame>();
}

void UnlockWingsPopup::OnCloned(const Engine::CloneMap& map) {
    UIScreen::OnCloned(map);
    map.Remap(rvButton);
    map.Remap(closeButton);
}

void UnlockWingsPopup::OnCreated() {
    // The listener stays from creation to destruction, unlike the reward subscription, because the
    // popup has to hear the signal while it is closed.
    if (_listeningToSetup) return;
    _listeningToSetup = true;
    SignalHub::Get<Signals::GameplaySetupSignal>().AddListener(this, &UnlockWingsPopup::OnGameplaySetup);
}

void UnlockWingsPopup::OnDestroyed() {
    SignalHub::Get<Signals::GameplaySetupSignal>().RemoveListener(this, &UnlockWingsPopup::OnGameplaySetup);
    if (Engine::UI::Button* button = closeButton.get()) button->onClick.Unsubscribe(this);
}

void UnlockWingsPopup::OnEnable() {
    if (Buttons::Others::RVButton* rv = rvButton.get())
        rv->rewardAction.Subscribe(this, [this] { OnRewardAction(); });
}

void UnlockWingsPopup::OnDisable() {
    if (Buttons::Others::RVButton* rv = rvButton.get()) rv->rewardAction.Unsubscribe(this);
}

std::optional<std::string> UnlockWingsPopup::ParseDate(std::string_view text) {
    // The length is checked first, so the fixed indexes below stay inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count) -> int {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            // The range checks below reject -1, so "2024-0a-10" gives month -1 and no date.
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
    // February has 29 days here and the leap test corrects it: 2024-02-29 passes, while 2023-02-29
    // and 1900-02-29 do not.
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
    return std::string(text);
}

std::string UnlockWingsPopup::TodayUtc() {
    return Engine::Clock::UtcNow().ToString().substr(0, 10);
}

bool UnlockWingsPopup::CanShow() {
    const auto& record = ABConfigsHandler::instantWingPanel;
    if (!record.enableInstantWing || upgradesManager == nullptr || persistentDataManager == nullptr)
        return false;
    const int tier = upgradesManager->GetCurrentLevelUpgradeTier(Managers::Upgrades::UpgradeType::Engine);
    // With fromXengineLevel 1, tiers 1 and 2 pass, and 0 and 3 do not.
    if (tier > 2 || tier < record.fromXengineLevel) return false;
    // The start level itself is too early: with startLevel 5 the counter has to be at least 6.
    if (persistentDataManager->CurrentLevelCounter() <= record.startLevel) return false;
    if (!Engine::PlayerPrefs::HasKey(LastShownDateKey)) return true;
    // A stored value that is no date of that form blocks nothing.
    std::optional<std::string> shown = ParseDate(Engine::PlayerPrefs::GetString(LastShownDateKey, ""));
    // Only today's date blocks; a later one, left by a clock that was set back, does not.
    return !shown || *shown != TodayUtc();
}

void UnlockWingsPopup::Show(std::function<void()> onClosed) {
    _onClosed = std::move(onClosed);
    CanvasState(true);
}

void UnlockWingsPopup::OnGameplaySetup() {
    if (CanShow())
        if (auto* queue = Managers::PanelQueue::PanelQueueManager::Instance()) queue->Enqueue(this);
    if (Engine::UI::Button* button = closeButton.get()) {
        // This runs at each setup, so the old handler goes first; with two, one press would
        // dismiss twice.
        button->onClick.Unsubscribe(this);
        button->onClick.Subscribe(this, [this] { OnClickDismiss(); });
    }
}

void UnlockWingsPopup::OnRewardAction() {
    // Stored before the event goes out, so the day counts as used even if a handler closes the
    // popup itself.
    SaveToday();
    onRVButtonRewardAction.Invoke(this);
    CloseOnly();
}

void UnlockWingsPopup::OnClickDismiss() {
    SaveToday();
    CloseOnly();
}

void UnlockWingsPopup::SaveToday() {
    Engine::PlayerPrefs::SetString(LastShownDateKey, TodayUtc());
    Engine::PlayerPrefs::Save();
}

void UnlockWingsPopup::CloseOnly() {
    CanvasState(false);
    // The callback is moved out before it runs, so a second CloseOnly, even one made from inside
    // it, finds nothing to call.
    std::function<void()> onClosed = std::move(_onClosed);
    _onClosed = nullptr;
    if (onClosed) onClosed();
}

void UnlockWingsPopup::CanvasState(bool state) {
    if (uiFrame == nullptr) return;
    if (state)
        uiFrame->Open<UnlockWingsPopup>();
    else
        uiFrame->Close<UnlockWingsPopup>();
}

}  // namespace Game::UI::Popups::UnlockWings
