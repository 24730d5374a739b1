/*
 * Keeps the player's VIP state in step with the store's subscriptions, runs the VIP screen and
 * pays the daily reward. Store readiness, purchases and restores lead to ActivateVIP, while a
 * check in Update leads to DeactivateVIP once no subscription is active. IsVIP is the shared
 * state: SetScreenState uses it to pick the menu or the offer, so it has to be settled before the
 * screen opens. The daily reward runs on its own path, comparing the last claim date with the
 * current one and handing the amounts to whoever listens to the static event.
 */
#include "Game/Shop/VIPController.h"

#include "Game/Shop/VipButtonView.h"
#include "Game/qmr/VIPLevelSelectionCanvas.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/IAP/IAPProducts.h"
#include "Game/Managers/IAP/IIAPManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/Signals/VipScreenVisibilityChangedSignal.h"
#include "Game/Utils/Time/ClockRules.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "platform/Browser/UrlOpener.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Shop {

namespace {

using Core::Config::ABConfigsHandler;
using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;
using Managers::IAP::IAPProducts;
using Managers::IAP::ProductRole;
using Utils::Time::ClockRules;

}  // namespace

// Copies the scene settings only. The injected services, VIP state, claim date, open flag and
// subscriptions keep their defaults, so a copy needs its own Inject and enable, and does not
// inherit callbacks that capture the source object.
VIPController::VIPController(const VIPController& other)
    : Clonable(other),
      vipCanvasGroup(other.vipCanvasGroup),
      vipMenu(other.vipMenu),
      ConfigEnabled(other.ConfigEnabled),
      yearlyId(other.yearlyId),
      monthlyId(other.monthlyId),
      weeklyId(other.weeklyId),
      privacyPolicyUrl(other.privacyPolicyUrl),
      yearFocus(other.yearFocus),
      monthFocus(other.monthFocus),
      buttonTexts(other.buttonTexts) {}

void VIPController::Inject(Engine::Resolver& resolver) {
    iapManager = resolver.Resolve<Managers::IAP::IIAPManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    myAnalyticsManager = resolver.Resolve<Objects::Others::Seams::IItemTransactionReporter>();
    reportScheduler = resolver.Resolve<Managers::Analytics::MyAnalyticsManager>();
}

// The layout is chosen first because ShowPrices writes into the chosen view. If the store was
// ready before this object subscribed, its event has already passed, so the handler is run
// directly here.
void VIPController::Start() {
    ChooseButtonLayout();
    if (persistentDataManager != nullptr) persistentDataManager->LoadVIPData(_lastClaimedRewardDate);
    if (iapManager != nullptr && iapManager->IapInitialized()) OnStoreReady();
}

// Restored purchases take the same path as new ones. The callbacks capture this, so OnDisable
// drops the subscriptions; enabling again creates fresh ones.
void VIPController::OnEnable() {
    GameBehaviour::OnEnable();
    if (iapManager == nullptr) return;
    _subscriptions.push_back(iapManager->IAPInitialized().Subscribe([this] { OnStoreReady(); }));
    _subscriptions.push_back(iapManager->PurchaseSucceeded().Subscribe(
        [this](const std::string& id) { OnPurchaseSucceeded(id); }));
    _subscriptions.push_back(iapManager->RestorePurchaseSucceeded().Subscribe(
        [this](const std::string& id) { OnPurchaseSucceeded(id); }));
}

void VIPController::OnDisable() {
    _subscriptions.clear();
    GameBehaviour::OnDisable();
}

void VIPController::Update() {
    // A subscription ends on the store's clock; look once a second.
    double now = Engine::Time::unscaledTime();
    // Unscaled time keeps the check going while the game is paused. ActivateVIP resets the next
    // check to 0, so a new activation is verified on the next update.
    if (!IsVIP || now < _nextExpiryCheck) return;
    _nextExpiryCheck = now + 1.0;
    if (!HasActiveSubscription()) DeactivateVIP();
}

std::string VIPController::GetWeeklyAbProductId() const {
    return ABConfigsHandler::ProductIdToAbProductId(weeklyId);
}
std::string VIPController::GetMonthlyAbProductId() const {
    return ABConfigsHandler::ProductIdToAbProductId(monthlyId);
}
std::string VIPController::GetYearlyAbProductId() const {
    return ABConfigsHandler::ProductIdToAbProductId(yearlyId);
}

// One active subscription of the three is enough. The ids are mapped to their configured variants
// first, the same mapping Buy uses, so the product checked is the one sold. Without a store
// service the answer is false.
bool VIPController::HasActiveSubscription() const {
    if (iapManager == nullptr) return false;
    for (const std::string& id : {GetWeeklyAbProductId(), GetMonthlyAbProductId(), GetYearlyAbProductId()})
        if (iapManager->IsSubscriptionActive(id)) return true;
    return false;
}

// Both layouts are hidden before one is shown, so two sets of buttons never overlap whatever the
// scene had active.
void VIPController::ChooseButtonLayout() {
    for (VipButtonView* view : {monthFocus.get(), yearFocus.get()})
        if (view != nullptr) view->gameObject()->SetActive(false);
    buttonTexts = ABConfigsHandler::vIPConfig.mainFocusOnMonthly ? monthFocus : yearFocus;
    if (VipButtonView* view = buttonTexts.get()) view->gameObject()->SetActive(true);
}

void VIPController::ShowPrices() {
    VipButtonView* view = buttonTexts.get();
    if (view == nullptr || iapManager == nullptr) return;
    view->SetPrices(iapManager->GetLocalizedPrice(GetYearlyAbProductId()),
                    iapManager->GetLocalizedPrice(GetMonthlyAbProductId()),
                    iapManager->GetLocalizedPrice(GetWeeklyAbProductId()));
}

void VIPController::OnStoreReady() {
    ShowPrices();
    // An existing subscription passes false because it is not a new purchase, so OnVipPurchased
    // stays silent. The other branch still announces false, so listeners learn the state either
    // way.
    if (HasActiveSubscription()) {
        ActivateVIP(false);
    } else {
        OnVipActivated.Invoke(false);
        MaybeShowStartPopup();
    }
    // This comes after the VIP state is settled, because ActivateVIP closes the screen and
    // SetScreenState picks menu or offer by IsVIP. The request is cleared once served, so it does
    // not open the screen again on the next load.
    if (scenesManager != nullptr && scenesManager->ShouldEnableVIPLevelSelectMenuAfterLoadingLevel()) {
        SetScreenState(true);
        scenesManager->SetShouldEnableVIPLevelSelectMenuAfterLoadingLevel(false);
    }
}

// Ids without a known role and products that are not VIP are ignored. For a player who is already
// VIP, firstTime is false, so a renewal or restore does not raise OnVipPurchased again.
void VIPController::OnPurchaseSucceeded(const std::string& productId) {
    std::optional<ProductRole> role = IAPProducts::RoleOf(productId);
    if (!role || !IAPProducts::IsVip(*role)) return;
    ActivateVIP(!IsVIP);
}

// IsVIP is set before the events so that listeners reading it see the new state. Closing the
// screen last removes the offer the player has just accepted.
void VIPController::ActivateVIP(bool firstTime) {
    IsVIP = true;
    _nextExpiryCheck = 0.0;
    Platform::PublisherSdk::PublisherSdk::Get().SetPremium(true);
    if (firstTime) OnVipPurchased.Invoke(this);
    OnVipActivated.Invoke(true);
    SetScreenState(false);
}

void VIPController::DeactivateVIP() {
    IsVIP = false;
    Engine::Debug::Log("[VIP] the subscription ended");
    OnVipActivated.Invoke(false);
    // An open menu gives way to the offer.
    if (_screenOpen) SetScreenState(true);
}

// The level index is taken now, but the other popup settings are read when the one-second delay
// ends.
void VIPController::MaybeShowStartPopup() {
    const auto& config = ABConfigsHandler::vIPConfig;
    if (!config.enabled || IsVIP) return;
    int levelIndex = scenesManager != nullptr ? scenesManager->GetLevelIndexWithCurrentLevelCounter() : 0;
    InvokeActionAfterSeconds(
        [this, levelIndex] {
            const auto& c = ABConfigsHandler::vIPConfig;
            if (!c.show_popup_on_start || levelIndex < c.show_VIP_from_lvl) return;
            auto last = ClockRules::ParseStoredText(Engine::PlayerPrefs::GetString(LastPopupPrefsKey),
                                                    ClockRules::ZonelessText::Utc);
            // A missing or unreadable time counts as 1e12 minutes, so the first popup is not held
            // back. Otherwise the wait must be strictly exceeded: 5400 seconds is 90 minutes,
            // which passes a limit of 60 but not one of 90.
            double minutes = last ? ClockRules::ElapsedSeconds(*last, Engine::Clock::UtcNow()) / 60.0 : 1e12;
            if (minutes > c.show_popup_on_start_deltaduration) SetScreenState(true);
        },
        1.0f, false);
}

// ConfigEnabled blocks opening only; closing goes through regardless. The signal is sent before
// the canvas, the open flag and the menu change, so its listeners should rely on the dispatched
// value and not on ScreenOpen.
void VIPController::SetScreenState(bool state) {
    if (state && !ConfigEnabled) return;
    Halvorn::SignalHub::SignalHub::Get<Signals::VipScreenVisibilityChangedSignal>().Dispatch(state);
    bool offer = state && !IsVIP;
    if (Engine::UI::CanvasGroup* group = vipCanvasGroup.get()) {
        group->SetAlpha(offer ? 1.0f : 0.0f);
        group->SetInteractable(offer);
        group->SetBlocksRaycasts(offer);
    }
    _screenOpen = state;
    if (qmr::VIPLevelSelectionCanvas* menu = vipMenu.get()) menu->ShowPanel(state && IsVIP, this);
    // Every opening stores the time, not just the automatic one, so a player who opened the screen
    // by hand is not shown the start popup soon after.
    if (state) {
        Engine::PlayerPrefs::SetString(LastPopupPrefsKey, ClockRules::ToStoredText(Engine::Clock::UtcNow()));
        Engine::PlayerPrefs::Save();
    }
}

bool VIPController::DailyRewardWaiting() const {
    // Zero ticks mean the reward was never claimed, so it is waiting without any date comparison.
    if (_lastClaimedRewardDate.Ticks() == 0) return true;
    Engine::DateTime now =
        persistentDataManager != nullptr ? persistentDataManager->Now() : Engine::Clock::Now();
    return ClockRules::IsLaterDay(_lastClaimedRewardDate, now);
}

double VIPController::SecondsUntilNextDailyReward() const {
    if (DailyRewardWaiting()) return 0.0;
    Engine::DateTime now =
        persistentDataManager != nullptr ? persistentDataManager->Now() : Engine::Clock::Now();
    return ClockRules::SecondsUntilNextDay(_lastClaimedRewardDate, now);
}

void VIPController::Buy(const std::string& builtInId) {
    if (iapManager != nullptr)
        iapManager->TryToPerformPurchase(ABConfigsHandler::ProductIdToAbProductId(builtInId), 2.0f);
}

void VIPController::OnWeeklyClick() {
    Buy(weeklyId);
}
void VIPController::OnMonthlyClick() {
    Buy(monthlyId);
}
void VIPController::OnYearlyClick() {
    Buy(yearlyId);
}

// A missing upgrades manager counts as multiplier 1. Halves go to the even neighbour: 1.5 x 1001 =
// 1501.5 gives 1502, while 1.5 x 1003 = 1504.5 gives 1504.
Engine::BigInteger VIPController::DailyCoins() const {
    float multiplier = upgradesManager != nullptr ? upgradesManager->GetCurrentIncomeMultiplier() : 1.0f;
    float coins = multiplier * static_cast<float>(ABConfigsHandler::vIPConfig.amount_daily_coins);
    return Engine::BigInteger::RoundHalfToEven(static_cast<double>(coins));
}

bool VIPController::OpenPrivacy() {
    if (privacyPolicyUrl.empty()) {
        Engine::Debug::LogWarning("[VIP] no privacy-policy link is set; nothing opened");
        return false;
    }
    // The opener accepts only a plain https link and hands it to the system, never to a shell.
    Engine::Debug::Log("[VIP] opening the privacy policy " + privacyPolicyUrl);
    return Platform::Browser::UrlOpener::OpenUrl(privacyPolicyUrl);
}

// Every refusal comes before the claim date changes, so a false result leaves the reward
// claimable. The listener check matters because the event is the only route by which the amounts
// are credited.
bool VIPController::TryGiveDailyVIPReward() {
    if (persistentDataManager == nullptr) return false;
    Engine::DateTime now = persistentDataManager->Now();
    bool claimedBefore = _lastClaimedRewardDate.Ticks() != 0;
    if (claimedBefore && !ClockRules::IsLaterDay(_lastClaimedRewardDate, now)) return false;
    if (onGetVIPDailyCoinsGemsandTickets.ListenerCount() == 0) {
        // Nobody would credit it: the day's reward stays to be claimed.
        Engine::Debug::LogWarning("[VIP] no one pays the daily reward in this scene; not claimed");
        return false;
    }
    const auto& config = ABConfigsHandler::vIPConfig;
    Engine::BigInteger coins = DailyCoins();
    int gems = config.amount_daily_gems;
    int tickets = config.amount_daily_tickets;
    // The claim date and the credit reach the file in one save.
    persistentDataManager->SaveVIPData(now);
    // Updated before the event is raised, so a listener that asks DailyRewardWaiting, or tries to
    // claim again, already sees today's reward as taken.
    _lastClaimedRewardDate = now;
    persistentDataManager->BeginSaveBatch();
    onGetVIPDailyCoinsGemsandTickets.Invoke(coins, gems, tickets);
    persistentDataManager->Save();
    persistentDataManager->EndSaveBatch();
    if (auto* reporter = myAnalyticsManager) {
        // The callback captures the reporter and the amounts by value and not this, so it can run
        // on the longer-lived scheduler after the level object is gone. Amounts of zero are not
        // reported.
        Core::GameBehaviour* scheduler = reportScheduler != nullptr ? reportScheduler : this;
        scheduler->InvokeActionAfterSeconds(
            [reporter, coins, gems, tickets] {
                if (coins > 0)
                    reporter->OnItemTransaction(GameItemType::Coin, coins.ToDouble(),
                                                PlacementType::DailyVIP);
                if (gems > 0) reporter->OnItemTransaction(GameItemType::Gem, gems, PlacementType::DailyVIP);
                if (tickets > 0)
                    reporter->OnItemTransaction(GameItemType::Ticket, tickets, PlacementType::DailyVIP);
            },
            3.0f, false);
    }
    return true;
}

}  // namespace Game::Shop
