#pragma once
// The one service every store purchase of the game goes through. Screens start purchases and
// restorations here and listen to its plain events; the purchase service behind it credits what
// was bought whatever screen is open, so a listener only shows the result.

#include <string>

#include "engine/Core/Event.h"
#include "engine/Numerics/BigInteger.h"
#include "platform/Store/StoreTypes.h"

namespace Game::Managers::IAP {

class IIAPManager {
public:
    virtual ~IIAPManager() = default;

    /// The no-ads state was switched on.
    virtual Engine::Event<>& EnabledNoAds() = 0;
    /// The store reported ready.
    virtual Engine::Event<>& IAPInitialized() = 0;
    /// A purchase that is not a restoration completed (product id); it is already credited.
    virtual Engine::Event<const std::string&>& PurchaseSucceeded() = 0;
    /// A restored purchase (product id).
    virtual Engine::Event<const std::string&>& RestorePurchaseSucceeded() = 0;
    /// A purchase is about to start (the overlay opens).
    virtual Engine::Event<>& AboutToTryToPerformPurchase() = 0;
    /// A purchase ended without a product (also when the player cancelled).
    virtual Engine::Event<>& PurchaseFailed() = 0;
    /// The same failure with its reason and product, raised just before PurchaseFailed.
    virtual Engine::Event<Platform::Store::PurchaseFailureReason, const std::string&>&
    PurchaseFailedWithReason() = 0;
    virtual Engine::Event<>& AboutToTryToRestorePurchases() = 0;
    /// The store answered a restoration, whatever the result.
    virtual Engine::Event<Platform::Store::RestoreResult>& RestorePurchaseFinished() = 0;

    /// True once the store reported ready.
    virtual bool IapInitialized() const = 0;
    virtual void SubscribeToEvents() = 0;
    virtual void UnsubscribeFromEvents() = 0;
    /// Raises AboutToTryToPerformPurchase at once and asks the store after delay seconds of real
    /// time; exactly one of PurchaseSucceeded, RestorePurchaseSucceeded (an owned product) and
    /// PurchaseFailed follows. One purchase runs at a time: a request while one runs is ignored.
    virtual void TryToPerformPurchase(const std::string& productId, float delay) = 0;
    /// Switches no ads on and raises EnabledNoAds.
    virtual void EnableNoAds() = 0;
    /// Raises EnabledNoAds only.
    virtual void NotifyEnabledNoAds() = 0;
    /// False without an enabled store; otherwise true while no ads is off.
    virtual bool ShouldShowBuyNoAdsButtons() const = 0;
    virtual bool ShouldShowBuyVIPButtons() const = 0;

    /// Restoration as the restore button asks for it (1 s of scaled time, then the store).
    virtual void RestorePurchases() = 0;
    /// The store's localised price text of a product ("" while unknown).
    virtual std::string GetLocalizedPrice(const std::string& productId) const = 0;
    /// True while a purchase or restoration is running.
    virtual bool IsPurchaseInProgress() const = 0;
    /// The coins a coin pack's button shows; a purchase of that pack credits this amount.
    virtual void SetCoinPackQuote(const std::string& productId, const Engine::BigInteger& coins) = 0;
    /// A subscription (VIP) is running on the store's clock.
    virtual bool IsSubscriptionActive(const std::string& productId) const = 0;
};

}  // namespace Game::Managers::IAP
