/*
 * Runs a queued panel that offers a timed income bonus. Show fills the texts from the config,
 * opens the panel and keeps the queue's callback for ClosePanel. A paid press travels through the
 * static onClickStartOffer event to StartOffer, which stores the start date, tells listeners and
 * closes. The countdown is kept apart in the preferences and only feeds the timer label: neither
 * CanShow nor StartOffer depends on it.
 */
#include "Game/qmr/Canvas/IncomeOffer.h"

#include <cmath>
#include <cstdio>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/Utils/LiveOps/LiveOpsReports.h"
#include "Game/Utils/LiveOps/PanelState.h"
#include "Game/Utils/LiveOps/RewardPayment.h"
#include "Game/Utils/Time/ClockRules.h"
#include "Game/qmr/IncomeOfferNavigation.h"
#include "engine/Core/Clock.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::qmr::Canvas {

using Core::Config::ABConfigsHandler;
using Utils::Time::ClockRules;

std::string IncomeOffer::BonusText(float multiplier) {
    // Rounding absorbs float error: 1.15f gives about 14.999998, which truncation would show as 14
    // instead of 15.
    double percent = std::nearbyint((static_cast<double>(multiplier) - 1.0) * 100.0);
    char text[48];
    std::snprintf(text, sizeof text, "+%lld%% !", static_cast<long long>(percent));
    return text;
}

std::string IncomeOffer::DurationText(int offerDurationSc) {
    double minutes = std::nearbyint(static_cast<double>(offerDurationSc) / 60.0);
    char text[48];
    std::snprintf(text, sizeof text, "for %lld min", static_cast<long long>(minutes));
    return text;
}

std::string IncomeOffer::TimerText(double remainingSeconds) {
    // Rounding up keeps a running timer from showing 00:00: 0.2 s gives 00:01 and 59.2 s gives
    // 01:00. Minutes are not split into hours, so 3600 s gives 60:00.
    long long total = static_cast<long long>(std::ceil(std::max(0.0, remainingSeconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", total / 60, total % 60);
    return text;
}

void IncomeOffer::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void IncomeOffer::OnEnable() {
    GameBehaviour::OnEnable();
    IncomeOfferNavigation::onClickStartOffer.Subscribe(this, [this] { StartOffer(); });
    Utils::LiveOps::RewardPayment::Bind(this, rvButton.get(), rvPayment.get(), "IncomeOfferRV",
                                        [] { IncomeOfferNavigation::onClickStartOffer.Invoke(); });
    if (auto* button = closeButton.get()) button->onClick.Subscribe(this, [this] { ClosePanel(); });
}

void IncomeOffer::OnDisable() {
    // The handlers capture this directly, so what OnEnable attached is detached here before the
    // panel goes inactive.
    IncomeOfferNavigation::onClickStartOffer.Unsubscribe(this);
    Utils::LiveOps::RewardPayment::Unbind(this, rvButton.get(), rvPayment.get());
    if (auto* button = closeButton.get()) button->onClick.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

bool IncomeOffer::CanShow() {
    return ABConfigsHandler::incomeOfferPopup.enabled;
}

void IncomeOffer::Show(std::function<void()> onClosed) {
    const auto& config = ABConfigsHandler::incomeOfferPopup;
    if (auto* text = myBonusTxt.get()) text->SetText(BonusText(config.multiplier));
    if (auto* text = offerDurationTxt.get()) text->SetText(DurationText(config.offerDurationSc));
    // A missing, expired or unreadable end starts a new countdown; one still running carries on
    // from an earlier showing.
    if (!Engine::PlayerPrefs::HasKey(FakeTimerKey) || !IsFakeTimerOnCooldown()) RestartFakeCooldown();
    OpenPanel();
    onClose = std::move(onClosed);
}

void IncomeOffer::OpenPanel() {
    _open = true;
    Utils::LiveOps::PanelState::SetVisible(canvasGroup.get(), true);
}

void IncomeOffer::ClosePanel() {
    _open = false;
    Utils::LiveOps::PanelState::SetVisible(canvasGroup.get(), false);
    // The callback is handed over last, when IsOpen() is already false and the panel hidden.
    Utils::LiveOps::PanelState::HandBack(onClose);
}

void IncomeOffer::StartOffer() {
    RestartFakeCooldown();
    // The start date is stored before onStartOffer fires, so listeners that read the running offer
    // find the new one.
    if (persistentDataManager != nullptr)
        persistentDataManager->SetIncomeOfferStartDate(Engine::Clock::UtcNow());
    onStartOffer.Invoke();
    ClosePanel();
}

void IncomeOffer::RestartFakeCooldown() {
    // Storing the end instant, not the seconds left, lets the countdown go on while the panel is
    // closed or the game is not running.
    Engine::DateTime end = Engine::Clock::UtcNow().AddSeconds(offerCooldownSeconds);
    Engine::PlayerPrefs::SetString(FakeTimerKey, ClockRules::ToStoredText(end));
    Engine::PlayerPrefs::Save();
}

// With offerCooldownSeconds at 300, an end 120 s ahead gives 120, one 900 s ahead gives 300 and
// one 20 s past gives 0. An unreadable end also gives 0, which Show takes as run out.
float IncomeOffer::GetRemainingFakeCooldown() const {
    auto end = ClockRules::ParseStoredText(Engine::PlayerPrefs::GetString(FakeTimerKey),
                                           ClockRules::ZonelessText::Utc);
    if (!end) return 0.0f;
    Engine::DateTime now = Engine::Clock::UtcNow();
    // An end further away than one countdown (the clock went back) is one countdown away.
    return static_cast<float>(std::min<double>(offerCooldownSeconds, std::max(0.0, end->SecondsSince(now))));
}

void IncomeOffer::Update() {
    float remaining = GetRemainingFakeCooldown();
    // At 0 the label keeps its last text, since a new countdown begins only in Show or StartOffer.
    if (auto* text = timerTxt.get(); text != nullptr && remaining > 0.0f) text->SetText(TimerText(remaining));
}

}  // namespace Game::qmr::Canvas
