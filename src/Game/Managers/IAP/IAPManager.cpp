/*
 * Runs purchases and restorations between the game's buttons and the store. A press reaches
 * TryToPerformPurchase, which marks the purchase as running, announces it and, after a delay, lets
 * StartStorePurchase send it; the store answers through the events subscribed in Initialize, and a
 * failure ends in Fail. The running fields (_purchaseRunning, _purchaseSent, the product and
 * transaction ids) describe one purchase at a time and are reset together. Initialize settles the
 * purchase ledger before it touches the store. Restoring follows the same pattern with its own
 * flag.
 */
#include "Game/Managers/IAP/IAPManager.h"

#include "Game/Managers/IAP/IAPDeveloperSwitches.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/UI/IUIManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/Shop/IShopTicketUpgradesService.h"
#include "Game/Signals/RestorePurchasesPressedSignal.h"
#include "Game/UI/Buttons/Others/PurchaseIAPProductButton.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"
#include "platform/Store/LocalStore.h"

namespace Game::Managers::IAP {

using Platform::Store::InitializationState;
using Platform::Store::PurchaseFailureReason;
using Platform::Store::RestoreResult;

IAPManager::IAPManager() = default;
IAPManager::~IAPManager() = default;

void IAPManager::Inject(Engine::Resolver& resolver) {
    uiManager = resolver.Resolve<UI::IUIManager>();
    persistentDataManager = resolver.Resolve<PersistentDataManager>();
    signalHub = resolver.Resolve<Halvorn::SignalHub::SignalHub>();
    upgradesManager = resolver.Resolve<Upgrades::IUpgradesManager>();
    analytics = resolver.Resolve<Objects::Others::Seams::IItemTransactionReporter>();
    shopTicketUpgradesService = resolver.Resolve<::Game::Shop::IShopTicketUpgradesService>();
}

// Falls back to the local SDK on each call while none is set, so callers get a reference and need
// no null check.
Platform::PublisherSdk::IPublisherSdk& IAPManager::Sdk() const {
    if (sdk != nullptr) return *sdk;
    return Platform::PublisherSdk::LocalPublisherSdk::Instance();
}

void IAPManager::Initialize() {
    // A second run would subscribe to the store again and handle each result twice.
    if (_initialized) return;
    _initialized = true;
    if (store == nullptr) store = &Platform::PublisherSdk::LocalPublisherSdk::Instance().LocalStoreService();
    // The ledger is settled before the save game loads and saves, so the save file is still the
    // one the last run left.
    _ledger.Load(Engine::Application::persistentDataPath());
    // Hashing the whole save is start-up time, spent only when a credit was left half done.
    if (persistentDataManager != nullptr && _ledger.HasUnsettled())
        _ledger.Recover(PurchaseLedger::Fingerprint(persistentDataManager->persistentDataPath()));
    // Tested only after the ledger step, so a credit left half done is looked at even when the
    // store is disabled.
    if (!store->enabled()) {
        Engine::Debug::Log("[IAP] the store is disabled; nothing can be bought");
        return;
    }
    // Subscribed before the store is started, or an early status change could be missed.
    _storeSubscriptions.push_back(
        store->OnStatusChanged.Subscribe([this](InitializationState s) { OnStoreStatus(s); }));
    _storeSubscriptions.push_back(store->OnPurchaseCompleted.Subscribe(
        [this](const Platform::Store::Transaction& t) { OnStoreCompleted(t); }));
    _storeSubscriptions.push_back(store->OnPurchaseFailed.Subscribe(
        [this](PurchaseFailureReason reason, const std::string& product, const std::string& description) {
            OnStoreFailed(reason, product, description);
        }));
    _storeSubscriptions.push_back(
        store->OnRestoreFinished.Subscribe([this](RestoreResult r) { OnStoreRestoreFinished(r); }));
    // A store that is already up has made its status change before anyone here listened, so the
    // handler is called by hand. One that is still starting will report through the event.
    if (store->status() == InitializationState::NotStarted)
        store->Initialize();
    else if (store->status() == InitializationState::Initialized)
        OnStoreStatus(InitializationState::Initialized);
}

void IAPManager::OnEnable() {
    BaseManager::OnEnable();
    SubscribeToEvents();
}

void IAPManager::OnDisable() {
    UnsubscribeFromEvents();
    // A purchase still waiting for its delay would never start: end it, so the overlay closes.
    if (_purchaseRunning && _runningTransactionId.empty() && !_purchaseSent)
        Fail(PurchaseFailureReason::PurchasingUnavailable);
    BaseManager::OnDisable();
}

// The store's events are dropped here and not in OnDisable, so the result of a purchase already
// sent can still arrive while the manager is disabled.
void IAPManager::OnDestroy() {
    _storeSubscriptions.clear();
    BaseManager::OnDestroy();
}

// The flag keeps repeated calls from adding the listeners twice. ApplyDeveloperSwitches reads it
// too, to learn whether a button press would be heard.
void IAPManager::SubscribeToEvents() {
    if (_subscribed) return;
    _subscribed = true;
    _listeners.push_back(::Game::UI::Buttons::Others::PurchaseIAPProductButton::onPressed.Subscribe(
        [this](const std::string& productId) { TryToPerformPurchase(productId, 2.0f); }));
    Halvorn::SignalHub::SignalHub::Get<Signals::RestorePurchasesPressedSignal>().AddListener(
        this, &IAPManager::RestorePurchases);
}

void IAPManager::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    _subscribed = false;
    _listeners.clear();
    Halvorn::SignalHub::SignalHub::Get<Signals::RestorePurchasesPressedSignal>().RemoveListener(
        this, &IAPManager::RestorePurchases);
}

// Only a failed start or a disabled store rules selling out; a store that has not finished
// starting still counts as usable.
bool IAPManager::StoreUsable() const {
    return store != nullptr && store->enabled() && store->status() != InitializationState::Failed;
}

void IAPManager::TryToPerformPurchase(const std::string& productId, float delay) {
    if (IsPurchaseInProgress()) {
        Engine::Debug::Log("[IAP] a purchase is running; " + productId + " is not started");
        return;
    }
    // The purchase is marked as running before the delay begins, not when it is sent, so the wait
    // belongs to it as well. _purchaseSent tells the two phases apart, and OnDisable relies on
    // that.
    _purchaseRunning = true;
    _purchaseSent = false;
    _runningProductId = productId;
    _runningTransactionId.clear();
    Engine::Debug::Log("[IAP] about to purchase " + productId);
    _aboutToTryToPerformPurchase.Invoke();
    if (!StoreUsable()) {
        // A store that cannot sell answers nothing; fail now so the overlay closes.
        Fail(PurchaseFailureReason::PurchasingUnavailable);
        return;
    }
    std::string id = productId;
    // The wait outlasts this call, so the action carries its own copy of the id.
    InvokeActionAfterSeconds([this, id] { StartStorePurchase(id); }, delay, false);
}

void IAPManager::StartStorePurchase(const std::string& productId) {
    // The delayed action can come when Fail has already ended the purchase, for example from
    // OnDisable; with nothing running it must not reach the store.
    if (!_purchaseRunning || _purchaseSent) return;
    _purchaseSent = true;
    // A coin pack without a quote gets one now, so the amount is on record before the store is
    // asked. A quote already set by SetCoinPackQuote is left as it is, and products that are not
    // coin packs get none.
    if (std::optional<ProductRole> role = IAPProducts::RoleOf(productId);
        role && IAPProducts::CoinPackIndex(*role) && !_ledger.Quote(productId))
        _ledger.SetQuote(productId, CoinPackAmount(*role, productId).ToString());
    // A product with contents is bought as a bundle. One that is not in the catalogue still goes
    // to Buy, which leaves the answer to the store.
    const Platform::Store::Product* product =
        store->catalogue() ? store->catalogue()->Find(productId) : nullptr;
    _runningTransactionId = product != nullptr && !product->contents.empty() ? store->BuyBundle(productId)
                                                                             : store->Buy(productId);
}

void IAPManager::OnStoreStatus(InitializationState state) {
    if (state == InitializationState::Failed) {
        Engine::Debug::LogError("[IAP] the store failed to start; purchases are unavailable");
        return;
    }
    // The ready event goes out once per manager, even if the store reports Initialized again.
    if (state != InitializationState::Initialized || iapInitialized) return;
    iapInitialized = true;
    Engine::Debug::Log("[IAP] store ready");
    _iapInitialized.Invoke();
    ApplyDeveloperSwitches();
}

void IAPManager::ApplyDeveloperSwitches() {
    // Once per process: a rebuilt scope must not buy again.
    static bool applied = false;
    std::optional<std::string> productId = IAPDeveloperSwitches::RequestedPurchase();
    bool restore = IAPDeveloperSwitches::RestoreRequested();
    if (applied || (!productId && !restore)) return;
    applied = true;
    if (productId) {
        Engine::Debug::Log("[IAP] developer purchase of " + *productId);
        // While subscribed, the request goes through the button's own event, so other listeners of
        // that press hear it too. When not subscribed, this manager would miss the event, so the
        // method is called directly.
        if (_subscribed)
            ::Game::UI::Buttons::Others::PurchaseIAPProductButton::onPressed.Invoke(*productId);
        else
            TryToPerformPurchase(*productId, 2.0f);
    }
    if (restore) {
        Engine::Debug::Log("[IAP] developer restoration");
        if (_subscribed)
            Halvorn::SignalHub::SignalHub::Get<Signals::RestorePurchasesPressedSignal>().Dispatch();
        else
            RestorePurchases();
    }
}

// A failure that arrives while no purchase is running is logged and goes no further, so listeners
// are not told of an end without a start.
void IAPManager::OnStoreFailed(PurchaseFailureReason reason, const std::string& productId,
                               const std::string& description) {
    Engine::Debug::Log("[IAP] purchase of " + productId + " failed: " + description);
    if (!_purchaseRunning) return;
    Fail(reason);
}

void IAPManager::Fail(PurchaseFailureReason reason) {
    // The state is reset before listeners are told, so one of them can start a new purchase from
    // its handler without this cleanup wiping it. The id is moved out first because the event
    // still needs it.
    std::string productId = std::move(_runningProductId);
    _runningProductId.clear();
    _purchaseRunning = false;
    _purchaseSent = false;
    _runningTransactionId.clear();
    // Cancelling shows no message, yet both events below still go out, so whatever waits for the
    // end of the purchase is released.
    if (reason != PurchaseFailureReason::UserCancelled)
        ShowLocalized("PurchaseFailed", ": " + FailureDescription(reason, Sdk().IsConnected()));
    _purchaseFailedWithReason.Invoke(reason, productId);
    _purchaseFailed.Invoke();
}

// Being offline takes precedence over the store's own reason, whatever that was.
std::string IAPManager::FailureDescription(PurchaseFailureReason reason, bool connected) {
    if (!connected) return "No internet connection";
    return std::string(Platform::Store::FailureDescription(reason));
}

void IAPManager::RestorePurchases() {
    if (IsPurchaseInProgress()) {
        Engine::Debug::Log("[IAP] a purchase is running; the restoration is not started");
        return;
    }
    // Set before the store is tested, because OnStoreRestoreFinished ignores a result when no
    // restoration is running, and that includes the Unavailable result passed by hand below.
    _restoreRunning = true;
    Engine::Debug::Log("[IAP] about to restore purchases");
    _aboutToTryToRestorePurchases.Invoke();
    if (!StoreUsable()) {
        OnStoreRestoreFinished(RestoreResult::Unavailable);
        return;
    }
    InvokeActionAfterSeconds([this] { store->Restore(); }, 1.0f, true);
}

void IAPManager::OnStoreRestoreFinished(RestoreResult result) {
    if (!_restoreRunning) return;
    _restoreRunning = false;
    Engine::Debug::Log("[IAP] restoration finished (" + std::to_string(static_cast<int>(result)) + ")");
    if (result != RestoreResult::Succeeded) ShowLocalized("PurchaseRestoreFailed");
    _restorePurchaseFinished.Invoke(result);
}

void IAPManager::EnableNoAds() {
    // Set before the event, so a listener that asks ShouldShowBuyNoAdsButtons again sees the new
    // state.
    Sdk().SetPremium(true);
    _enabledNoAds.Invoke();
}

// Raises the event alone and leaves the premium state untouched, unlike EnableNoAds.
void IAPManager::NotifyEnabledNoAds() {
    _enabledNoAds.Invoke();
}

bool IAPManager::ShouldShowBuyNoAdsButtons() const {
    if (store == nullptr || !store->enabled()) return false;
    return !Sdk().IsPremium();
}

std::string IAPManager::GetLocalizedPrice(const std::string& productId) const {
    return store != nullptr ? store->LocalizedPrice(productId) : std::string();
}

bool IAPManager::IsSubscriptionActive(const std::string& productId) const {
    return store != nullptr && store->IsSubscriptionActive(productId);
}

// Stores the coin amount as text, so a number of any size fits. StartStorePurchase computes an
// amount itself only when no quote is found here, so a later call replaces the quote until that
// pack's purchase begins.
void IAPManager::SetCoinPackQuote(const std::string& productId, const Engine::BigInteger& coins) {
    if (_purchaseRunning && _runningProductId == productId) return;  // the running purchase keeps its quote
    _ledger.SetQuote(productId, coins.ToString());
}

// The suffix is added after the lookup and is not translated: a purchase failing offline shows the
// text for "PurchaseFailed" followed by ": No internet connection". Without a UI manager the text
// is only logged.
void IAPManager::ShowLocalized(const std::string& key, const std::string& suffix) {
    std::string text = Sdk().Localization().GetLocalizedText(key) + suffix;
    Engine::Debug::Log("[IAP] " + text);
    if (uiManager != nullptr) uiManager->ShowConfirmationWindow(text);
}

}  // namespace Game::Managers::IAP
