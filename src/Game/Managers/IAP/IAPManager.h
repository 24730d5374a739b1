#pragma once
// IAPManager: the game's one purchase service over the store. It starts purchases and
// restorations, credits what was bought whatever screen is open, and turns the store's answers
// into the plain events of IIAPManager, which screens hear only to show the result.
//
// Deliver-once: every completed transaction goes through the purchase ledger (PurchaseLedger):
// recorded with a fingerprint of the save, credited in one save, marked delivered, and only then
// acknowledged to the store. A transaction id the ledger has delivered is acknowledged again
// without a credit; a product the game does not know is logged and left unfinished; a restored
// transaction never credits a consumable, and gives back what was bought once (no ads, double
// coins, the ticket upgrades). One purchase runs at a time. A disabled or failed store
// fails a purchase at once with "Purchasing unavailable".
//
// Lives on the managers' object of the boot scene for the whole run; its delayed work (the 2 s
// before a purchase, the analytics 3-4 s after a pack) therefore survives scene loads.

#include <optional>
#include <string>
#include <vector>

#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Managers/Base/BaseManager.h"
#include "Game/Managers/IAP/IAPProducts.h"
#include "Game/Managers/IAP/IIAPManager.h"
#include "Game/Managers/IAP/PurchaseLedger.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::UI {
class IUIManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::Objects::Others::Seams {
class IItemTransactionReporter;
}
namespace Game::Shop {
class IShopTicketUpgradesService;
}
namespace Halvorn::SignalHub {
class SignalHub;
}
namespace Platform::PublisherSdk {
class IPublisherSdk;
}
namespace Platform::Store {
class LocalStore;
struct Transaction;
}  // namespace Platform::Store

namespace Game::Managers::IAP {

class IAPManager : public Base::BaseManager,
                   public IIAPManager,
                   public Core::IEventSubscriberDeclarator,
                   public Engine::IInjectable,
                   public Engine::IInitializable {
public:
    static constexpr const char* PurchasedPrefsKey = "purchased";

    // Injected (the process-wide SDK and its store when not set).
    Managers::UI::IUIManager* uiManager = nullptr;
    PersistentDataManager* persistentDataManager = nullptr;
    Halvorn::SignalHub::SignalHub* signalHub = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Objects::Others::Seams::IItemTransactionReporter* analytics = nullptr;
    ::Game::Shop::IShopTicketUpgradesService* shopTicketUpgradesService = nullptr;
    Platform::PublisherSdk::IPublisherSdk* sdk = nullptr;
    Platform::Store::LocalStore* store = nullptr;
    /// Base coins of the three coin packs (times the income multiplier), for a pack bought
    /// without a quote from its button.
    std::vector<int> coinPrices = {1000, 5000, 20000};

    IAPManager();
    ~IAPManager() override;

    void Inject(Engine::Resolver& resolver) override;
    /// Loads the ledger and settles what an earlier run left half done (before the save game is
    /// loaded and saved), then starts the store when its settings enable it.
    void Initialize() override;

    // IIAPManager.
    Engine::Event<>& EnabledNoAds() override { return _enabledNoAds; }
    Engine::Event<>& IAPInitialized() override { return _iapInitialized; }
    Engine::Event<const std::string&>& PurchaseSucceeded() override { return _purchaseSucceeded; }
    Engine::Event<const std::string&>& RestorePurchaseSucceeded() override {
        return _restorePurchaseSucceeded;
    }
    Engine::Event<>& AboutToTryToPerformPurchase() override { return _aboutToTryToPerformPurchase; }
    Engine::Event<>& PurchaseFailed() override { return _purchaseFailed; }
    Engine::Event<Platform::Store::PurchaseFailureReason, const std::string&>& PurchaseFailedWithReason()
        override {
        return _purchaseFailedWithReason;
    }
    Engine::Event<>& AboutToTryToRestorePurchases() override { return _aboutToTryToRestorePurchases; }
    Engine::Event<Platform::Store::RestoreResult>& RestorePurchaseFinished() override {
        return _restorePurchaseFinished;
    }
    bool IapInitialized() const override { return iapInitialized; }
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void TryToPerformPurchase(const std::string& productId, float delay) override;
    void EnableNoAds() override;
    void NotifyEnabledNoAds() override;
    bool ShouldShowBuyNoAdsButtons() const override;
    bool ShouldShowBuyVIPButtons() const override { return ShouldShowBuyNoAdsButtons(); }
    void RestorePurchases() override;
    std::string GetLocalizedPrice(const std::string& productId) const override;
    bool IsPurchaseInProgress() const override { return _purchaseRunning || _restoreRunning; }
    void SetCoinPackQuote(const std::string& productId, const Engine::BigInteger& coins) override;
    bool IsSubscriptionActive(const std::string& productId) const override;

    /// The text of a purchase failure as the confirmation window shows it after "PurchaseFailed: ".
    static std::string FailureDescription(Platform::Store::PurchaseFailureReason reason, bool connected);

    bool iapInitialized = false;
    const PurchaseLedger& ledger() const { return _ledger; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Delivery { Delivered, AlreadyDelivered, NotDelivered };

    Platform::PublisherSdk::IPublisherSdk& Sdk() const;
    bool StoreUsable() const;
    void StartStorePurchase(const std::string& productId);
    void OnStoreStatus(Platform::Store::InitializationState state);
    void ApplyDeveloperSwitches();
    void OnStoreCompleted(const Platform::Store::Transaction& transaction);
    void OnStoreFailed(Platform::Store::PurchaseFailureReason reason, const std::string& productId,
                       const std::string& description);
    void OnStoreRestoreFinished(Platform::Store::RestoreResult result);
    void Fail(Platform::Store::PurchaseFailureReason reason);

    // Delivery (IAPManagerDelivery.cpp).
    /// Credits the transaction through the ledger; only a delivered one may be acknowledged.
    Delivery Deliver(const Platform::Store::Transaction& transaction, ProductRole role);
    /// Writes the product's credit to the save game in one save (and the SDK's premium flag).
    bool Credit(ProductRole role, bool restored, const std::string& productId);
    void EndRunningPurchase(const Platform::Store::Transaction& transaction);
    Engine::BigInteger CoinPackAmount(ProductRole role, const std::string& productId) const;
    void AfterDelivery(ProductRole role, bool restored, const std::string& productId);
    void RestoreTicketUpgrade(ProductRole role);
    void ReportPackLater(ProductRole role);
    void ShowLocalized(const std::string& key, const std::string& suffix = {});

    Engine::Event<> _enabledNoAds;
    Engine::Event<> _iapInitialized;
    Engine::Event<const std::string&> _purchaseSucceeded;
    Engine::Event<const std::string&> _restorePurchaseSucceeded;
    Engine::Event<> _aboutToTryToPerformPurchase;
    Engine::Event<> _purchaseFailed;
    Engine::Event<Platform::Store::PurchaseFailureReason, const std::string&> _purchaseFailedWithReason;
    Engine::Event<> _aboutToTryToRestorePurchases;
    Engine::Event<Platform::Store::RestoreResult> _restorePurchaseFinished;

    PurchaseLedger _ledger;
    bool _initialized = false;
    bool _subscribed = false;
    bool _purchaseRunning = false;
    bool _purchaseSent = false;
    bool _restoreRunning = false;
    std::string _runningProductId;
    std::string _runningTransactionId;
    std::vector<Engine::Subscription> _storeSubscriptions;
    std::vector<Engine::Subscription> _listeners;
};

}  // namespace Game::Managers::IAP
