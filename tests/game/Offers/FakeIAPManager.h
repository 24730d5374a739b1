/*
 * Answers the purchase interface from public fields, so a test sets the state and raises events by
 * hand. A purchase request is appended to a list and raises nothing; the test plays the store by
 * invoking the event fields itself. The two methods about enabled no-ads are the exception, as
 * they invoke their event within the call. The event accessors return references to members, so
 * subscribers and the test work on the same event objects.
 */
#pragma once
// A purchase service whose no-ads state and answers the test sets; it records the purchases asked.

#include <string>
#include <vector>

#include "Game/Managers/IAP/IIAPManager.h"

class FakeIAPManager : public Game::Managers::IAP::IIAPManager {
public:
    bool noAds = false;
    bool storeEnabled = true;
    std::vector<std::string> purchases;

    Engine::Event<>& EnabledNoAds() override { return enabledNoAds; }
    Engine::Event<>& IAPInitialized() override { return initialized; }
    Engine::Event<const std::string&>& PurchaseSucceeded() override { return succeeded; }
    Engine::Event<const std::string&>& RestorePurchaseSucceeded() override { return restored; }
    Engine::Event<>& AboutToTryToPerformPurchase() override { return aboutToPurchase; }
    Engine::Event<>& PurchaseFailed() override { return failed; }
    Engine::Event<Platform::Store::PurchaseFailureReason, const std::string&>& PurchaseFailedWithReason()
        override {
        return failedWithReason;
    }
    Engine::Event<>& AboutToTryToRestorePurchases() override { return aboutToRestore; }
    Engine::Event<Platform::Store::RestoreResult>& RestorePurchaseFinished() override {
        return restoreFinished;
    }
    bool IapInitialized() const override { return true; }
    void SubscribeToEvents() override {}
    void UnsubscribeFromEvents() override {}
    // The float is ignored and no answer follows, so noAds stays as it was until the test changes
    // it.
    void TryToPerformPurchase(const std::string& productId, float) override {
        purchases.push_back(productId);
    }
    void EnableNoAds() override {
        // Set before the event, so a listener that asks ShouldShowBuyNoAdsButtons during the call
        // already gets false.
        noAds = true;
        enabledNoAds.Invoke();
    }
    // Raises the event without touching noAds, which lets a test report the same state repeatedly.
    void NotifyEnabledNoAds() override { enabledNoAds.Invoke(); }
    bool ShouldShowBuyNoAdsButtons() const override { return storeEnabled && !noAds; }
    bool ShouldShowBuyVIPButtons() const override { return ShouldShowBuyNoAdsButtons(); }
    void RestorePurchases() override {}
    std::string GetLocalizedPrice(const std::string&) const override { return "$1.99"; }
    bool IsPurchaseInProgress() const override { return false; }
    void SetCoinPackQuote(const std::string&, const Engine::BigInteger&) override {}
    bool IsSubscriptionActive(const std::string&) const override { return false; }

    Engine::Event<> enabledNoAds, initialized, aboutToPurchase, failed, aboutToRestore;
    Engine::Event<const std::string&> succeeded, restored;
    Engine::Event<Platform::Store::RestoreResult> restoreFinished;
    Engine::Event<Platform::Store::PurchaseFailureReason, const std::string&> failedWithReason;
};
