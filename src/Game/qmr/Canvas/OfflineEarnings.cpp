/*
 * Offers coins for the time the game was away and settles the claim by video or gems. Pausing
 * stores the exit time; Start and resuming measure the absence into _awaySeconds and enqueue the
 * panel if CanShow agrees. Show then turns that absence into an amount, which stays in the
 * preferences as pending until Claim or Dismiss clears it, so an unanswered offer survives a
 * restart. Both ways of paying end in Claim, and closing passes through HandTurnBack to release
 * the panel queue.
 */
#include "Game/qmr/Canvas/OfflineEarnings.h"

#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "Game/Utils/LiveOps/LiveOpsReports.h"
#include "Game/Utils/LiveOps/PanelState.h"
#include "Game/Utils/LiveOps/RewardPayment.h"
#include "Game/Utils/Time/ClockRules.h"
#include "Game/Utils/Time/LatestSeenTime.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::qmr::Canvas {

using Core::Config::ABConfigsHandler;
using Engine::PlayerPrefs;
using Utils::Time::ClockRules;
using Utils::Time::LatestSeenTime;

namespace {

// The interval bounds how much play before a crash can later be counted as absence: about a minute
// while Update runs.
constexpr double MarkEverySeconds = 60.0;

// Both keys are needed: the amount stays stored after a claim or dismissal, and only the flag
// tells whether it is still owed.
bool PendingAmountStored() {
    return PlayerPrefs::HasKey(OfflineEarnings::TotalEarningsKey) &&
           PlayerPrefs::HasKey(OfflineEarnings::NotCollectedKey) &&
           PlayerPrefs::GetString(OfflineEarnings::NotCollectedKey) == "true";
}

}  // namespace

void OfflineEarnings::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
}

// Multiplier 2, 100 coins per hour, a 3 h limit and 5 h away give 2 * 100 * 3 = 600 coins; an
// extra of 1.5 makes 900. The extra is applied after the hour limit, so it can raise the amount
// beyond what the limit alone allows.
int OfflineEarnings::ComputeEarnings(const Core::Config::ABConfigs::OfflineEarningsConfig& config,
                                     float incomeMultiplier, double awaySeconds, std::optional<float> extra) {
    float hours = static_cast<float>(awaySeconds) / 3600.0f;
    if (hours > config.maxHours) hours = config.maxHours;
    float amount = incomeMultiplier * config.coinsPerHour * hours;
    if (extra) amount *= *extra;
    if (!std::isfinite(amount) || amount <= 0.0f) return 0;
    // As a float this limit is 2147483648, one more than an int holds. Returning the maximum here
    // keeps the cast below in range, as the next lower float is 2147483520.
    if (amount >= 2147483647.0f) return 2147483647;
    return static_cast<int>(amount);
}

double OfflineEarnings::MeasureAwaySeconds() {
    if (!PlayerPrefs::HasKey(ExitTimeKey)) return 0.0;
    auto exit =
        ClockRules::ParseStoredText(PlayerPrefs::GetString(ExitTimeKey), ClockRules::ZonelessText::Local);
    if (!exit) return 0.0;  // unreadable: no time away rather than a made-up one
    // An exit at 10:00 with a mark at 12:00 and now 13:00 gives one hour, not three, because the
    // later of the two starts the absence.
    return ClockRules::ElapsedSeconds(LatestSeenTime::AwayStart(*exit), Engine::Clock::UtcNow());
}

// The absence is measured before Observe. In the other order the mark would already be at the
// present, AwayStart would return it and the absence would come out as about zero.
void OfflineEarnings::MeasureTimeAway() {
    _awaySeconds = MeasureAwaySeconds();
    LatestSeenTime::Observe(Engine::Clock::UtcNow());
    _nextMarkAt = Engine::Time::unscaledTimeAsDouble() + MarkEverySeconds;
}

bool OfflineEarnings::FeatureGate() const {
    const auto& config = ABConfigsHandler::offlineEarningsConfig;
    if (!config.offlineEarnings || !PlayerPrefs::HasKey(ExitTimeKey)) return false;
    // The equipped value matters only while showShop is on; then anything but 1 closes the gate.
    // With showShop off it is not consulted.
    return !(ABConfigsHandler::planeTestConfig.showShop && PlayerPrefs::GetInt(WingmanEquippedKey) != 1);
}

void OfflineEarnings::Awake() {
    // The closed state is set directly, without the tweens of CanvasState, so nothing shows or
    // takes presses before the first offer.
    if (auto* group = canvasGroup.get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (auto* c = canvas.get()) c->SetEnabled(false);
}

void OfflineEarnings::OnEnable() {
    GameBehaviour::OnEnable();
    const bool gems = ABConfigsHandler::offlineEarningsConfig.payWithGemsInsteadOfRV;
    auto* payment = rvPayment.get();
    auto* gemButton = gemPayment.get();
    if (gemButton != nullptr) {
        gemButton->ToggleEnabled(gems);
        // Dropping an earlier subscription first keeps one handler per button, so one payment does
        // not run Claim twice after the panel is enabled again.
        gemButton->rewardAction.Unsubscribe(this);
        if (gems)
            gemButton->rewardAction.Subscribe(this, [this] {
                // The button took its price; it is reported before the rise.
                if (auto* b = gemPayment.get())
                    Utils::LiveOps::LiveOpsReports::ReportTransaction(
                        "Gem", Engine::BigInteger(-b->CurrentPrice()), "OfflineEarningsGem");
                Claim();
            });
    }
    if (payment != nullptr && !gems) {
        // The reward can arrive after a long video, so the callback holds a Ref and does nothing
        // if the panel is gone by then.
        Engine::Ref<OfflineEarnings> self(this);
        Utils::LiveOps::RewardPayment::Bind(this, nullptr, payment, "OfflineEarningsRV", [self] {
            if (auto* panel = self.get()) panel->RVButtonRewardAction();
        });
        // With the video component bound, rvButton gets no click handler here; otherwise one press
        // could start a second payment through OnClaimPressed.
        return;
    }
    if (payment != nullptr) payment->ToggleEnabled(false);
    // Reached in the gem variant, or when there is no video component; OnClaimPressed then picks
    // the payment itself.
    if (auto* button = rvButton.get()) button->onClick.Subscribe(this, [this] { OnClaimPressed(); });
}

void OfflineEarnings::OnDisable() {
    Utils::LiveOps::RewardPayment::Unbind(this, rvButton.get(), rvPayment.get());
    if (auto* gemButton = gemPayment.get()) gemButton->rewardAction.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void OfflineEarnings::Start() {
    const auto& config = ABConfigsHandler::offlineEarningsConfig;
    if (auto* button = closeButton.get()) button->onClick.Subscribe(this, [this] { Dismiss(); });
    std::string gemCost = std::to_string(config.gemCost);
    if (config.payWithGemsInsteadOfRV) {
        if (auto* text = gemText.get()) text->SetText(gemCost);
        if (auto* gemButton = gemPayment.get()) {
            gemButton->startingPrice = config.gemCost;
            gemButton->Setup();
        }
        if (auto* icon = videoIcon.get()) icon->SetActive(false);
        if (auto* icon = gemIcon.get()) icon->SetActive(true);
    } else {
        if (auto* icon = videoIcon.get()) icon->SetActive(true);
        if (auto* icon = gemIcon.get()) icon->SetActive(false);
    }
    if (config.variantTitleEnabled)
        if (auto* text = title.get()) text->SetText(config.variantTitleText + " ");
    // This must come before CanShow, which reads the measured seconds. It also runs ahead of the
    // hangar check, so the mark moves forward even when no panel is queued.
    MeasureTimeAway();
    if (persistentDataManager != nullptr && persistentDataManager->ReplayingLevelFromHangar()) return;
    if (CanShow())
        if (auto* queue = Managers::PanelQueue::PanelQueueManager::Instance()) queue->Enqueue(this);
}

void OfflineEarnings::Update() {
    // The latest time seen moves on while playing, so a crash (no pause) is not time away.
    if (Engine::Time::unscaledTimeAsDouble() < _nextMarkAt) return;
    _nextMarkAt = Engine::Time::unscaledTimeAsDouble() + MarkEverySeconds;
    LatestSeenTime::Observe(Engine::Clock::UtcNow());
}

bool OfflineEarnings::CanShow() {
    // The display flag keeps an open panel from being queued again, and the session flag holds
    // until the next resume.
    if (!FeatureGate() || itsCurrentlyDisplayed || hasShownThisSession) return false;
    if (_awaySeconds >= MinimumAwaySeconds) return true;
    return PendingAmountStored();
}

void OfflineEarnings::Show(std::function<void()> onClosed) {
    // The callback is stored first because every way out of the panel, including the early return
    // below, hands the turn back through it.
    _onClosed = std::move(onClosed);
    itsCurrentlyDisplayed = true;
    if (persistentDataManager != nullptr && persistentDataManager->ReplayingLevelFromHangar()) {
        HandTurnBack();
        return;
    }
    ComputeAndOpen();
    auto* c = canvas.get();
    // An enabled canvas means the offer is up, and the turn is kept until the player answers.
    // Otherwise it goes back at once, or the queue would wait for a panel nobody can close.
    if (c != nullptr && c->enabled()) {
        hasShownThisSession = true;
        return;
    }
    HandTurnBack();
}

void OfflineEarnings::ComputeAndOpen() {
    if (!FeatureGate()) {
        CanvasState(false);
        return;
    }
    if (hasShownThisSession) {
        CanvasState(false);
    } else {
        CanvasState(true);
        hasShownThisSession = true;
    }
    const auto& config = ABConfigsHandler::offlineEarningsConfig;
    if (static_cast<float>(_awaySeconds) >= static_cast<float>(MinimumAwaySeconds)) {
        // The flag and the amount are saved together further down, so a game that ends before the
        // claim finds them again through PendingAmountStored.
        PlayerPrefs::SetString(NotCollectedKey, "true");
        float income = upgradesManager != nullptr ? upgradesManager->GetCurrentIncomeMultiplier() : 1.0f;
        std::optional<float> extra;
        if (PlayerPrefs::HasKey(MultiplierKey)) extra = PlayerPrefs::GetFloat(MultiplierKey, 1.0f);
        totalEarnings = ComputeEarnings(config, income, _awaySeconds, extra);
        if (auto* text = coinsText.get()) text->SetText(std::to_string(totalEarnings));
        PlayerPrefs::SetFloat(TotalEarningsKey, static_cast<float>(totalEarnings));
        Engine::Debug::Log("[OfflineEarnings] offering " + std::to_string(totalEarnings) + " coins for " +
                           std::to_string(static_cast<int>(_awaySeconds / 60.0)) + " min away");
        // This absence is now on offer; a later showing offers the stored amount instead.
        _awaySeconds = 0.0;
        PlayerPrefs::Save();
        return;
    }
    // The stored amount is offered as it was, without applying the current income multiplier or
    // config again.
    if (PendingAmountStored()) {
        float stored = PlayerPrefs::GetFloat(TotalEarningsKey);
        // The 2.1e9 limit keeps the cast inside int range: a stored 2147483648 becomes 2100000000.
        // A negative, infinite or NaN value becomes 0.
        totalEarnings =
            std::isfinite(stored) && stored > 0.0f ? static_cast<int>(std::min(stored, 2.1e9f)) : 0;
        if (auto* text = coinsText.get()) text->SetText(std::to_string(totalEarnings));
        return;
    }
    CanvasState(false);
}

void OfflineEarnings::OnClaimPressed() {
    const auto& config = ABConfigsHandler::offlineEarningsConfig;
    if (config.payWithGemsInsteadOfRV) {
        // The gem variant pays with gems alone: no video, and the amount stays pending when the
        // gems do not cover it.
        auto* gemButton = gemPayment.get();
        // Without a gem button nothing else would take the price, so RVButtonRewardAction checks
        // and books the gems itself.
        if (gemButton == nullptr) {
            RVButtonRewardAction();
            return;
        }
        if (persistentDataManager == nullptr ||
            persistentDataManager->GemAmount() < Engine::BigInteger(gemButton->CurrentPrice())) {
            if (auto* ui = Core::DI::DiResolver::Resolve<Managers::UI::IUIManager>())
                ui->ShowConfirmationWindow("Not enough gems!");
            CloseAndNotify();
            return;
        }
        // The balance was checked above, so this press is made only when the gems cover the
        // button's current price.
        gemButton->OnPressed();  // takes the gems and claims through its reward action
        return;
    }
    Engine::Ref<OfflineEarnings> self(this);
    Utils::LiveOps::LiveOpsReports::ShowRewardedVideo("OfflineEarningsRV", [self] {
        if (auto* panel = self.get()) panel->RVButtonRewardAction();
    });
}

// In the video variant the payment is already made and this goes straight to Claim. In the gem
// variant it takes the price first.
void OfflineEarnings::RVButtonRewardAction() {
    const auto& config = ABConfigsHandler::offlineEarningsConfig;
    if (config.payWithGemsInsteadOfRV) {
        if (persistentDataManager == nullptr ||
            persistentDataManager->GemAmount() < Engine::BigInteger(config.gemCost)) {
            if (auto* ui = Core::DI::DiResolver::Resolve<Managers::UI::IUIManager>())
                ui->ShowConfirmationWindow("Not enough gems!");
            CloseAndNotify();  // the amount stays pending for a later try
            return;
        }
        // The price is booked as a negative addition, so a cost of 20 changes the balance by -20
        // and is reported as -20.
        persistentDataManager->AddGems(Engine::BigInteger(-config.gemCost));
        Utils::LiveOps::LiveOpsReports::ReportTransaction("Gem", Engine::BigInteger(-config.gemCost),
                                                          "OfflineEarningsGem");
    }
    Claim();
}

// The pending flag is cleared and saved before listeners run, so the same amount is not offered
// again if the game stops during the event. No coins are added here: listeners get the panel,
// whose totalEarnings holds the amount.
void OfflineEarnings::Claim() {
    PlayerPrefs::SetString(NotCollectedKey, "false");
    PlayerPrefs::Save();
    onRVButtonRewardAction.Invoke(this);
    CloseAndNotify();
}

// Closing by the close button gives the amount up, as the flag is cleared without invoking the
// reward event.
void OfflineEarnings::Dismiss() {
    PlayerPrefs::SetString(NotCollectedKey, "false");
    PlayerPrefs::Save();
    CloseAndNotify();
}

// Leaves the pending flag as it is, so callers decide first whether the amount is settled or
// remains for a later showing.
void OfflineEarnings::CloseAndNotify() {
    itsCurrentlyDisplayed = false;
    CanvasState(false);
    HandTurnBack();
}

void OfflineEarnings::HandTurnBack() {
    // Cleared before the callback is handed over, so a CanShow call made from it is not refused
    // because of a panel that has just ended.
    itsCurrentlyDisplayed = false;
    Utils::LiveOps::PanelState::HandBack(_onClosed);
}

void OfflineEarnings::CanvasState(bool open) {
    auto* c = canvas.get();
    auto* group = canvasGroup.get();
    // Without either component nothing opens; Show then sees no enabled canvas or relies on the
    // canvas state it finds.
    if (c == nullptr || group == nullptr) return;
    using namespace Engine::Tweening;
    if (open) {
        c->SetEnabled(true);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        group->SetAlpha(0.0f);
        transform()->SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
        Tweens::Fade(group, 1.0f, 0.25f).SetUpdate(true);
        Tweens::Scale(transform(), 1.0f, 0.35f).SetEase(Ease::OutBack).SetUpdate(true);
        return;
    }
    // Input goes off at once while the fade still runs, so a second press cannot reach the buttons
    // of a closing panel. The canvas itself stays enabled until the fade ends, or the closing
    // would not be visible.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    // The fade may outlive the canvas, so its completion checks a Ref instead of using the
    // pointer.
    Engine::Ref<Engine::UI::Canvas> ref(c);
    Tweens::Fade(group, 0.0f, 0.2f).SetUpdate(true).OnComplete([ref] {
        if (auto* target = ref.get()) target->SetEnabled(false);
    });
    Tweens::Scale(transform(), 0.0f, 0.25f).SetEase(Ease::InBack).SetUpdate(true);
}

void OfflineEarnings::OnApplicationPause(bool paused) {
    if (!ABConfigsHandler::offlineEarningsConfig.offlineEarnings) return;
    if (paused) {
        Engine::DateTime now = Engine::Clock::UtcNow();
        PlayerPrefs::SetString(ExitTimeKey, ClockRules::ToStoredText(now));
        // The mark gets the same instant as the exit time. A pause at 10:00 and a resume at 12:00
        // thus measure 7200 s from either one.
        LatestSeenTime::Observe(now);
        PlayerPrefs::Save();
        return;
    }
    // Each resume opens a new session for the panel. Without this reset CanShow below would refuse
    // every absence after the first offer.
    hasShownThisSession = false;
    MeasureTimeAway();
    if (persistentDataManager != nullptr && persistentDataManager->ReplayingLevelFromHangar()) return;
    if (CanShow())
        if (auto* queue = Managers::PanelQueue::PanelQueueManager::Instance()) queue->Enqueue(this);
}

}  // namespace Game::qmr::Canvas
