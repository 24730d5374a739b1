/*
 * Lets a test decide when an interstitial ends. ShowInterstitial queues the completion, Finish
 * later runs the oldest, and until the queue is empty IsShowingAd stays true. The surrounding SDK
 * answers premium, consent, play and connection itself at once, and passes events, analytics,
 * localisation, debug pages and remote configuration to a LocalPublisherSdk member.
 */
#pragma once
// The local publisher SDK with interstitials under the test's control: each request is recorded
// and completes only when the test says so (or never).

#include <functional>
#include <vector>

#include "platform/PublisherSdk/LocalPublisherSdk.h"

class FakeAds : public Platform::PublisherSdk::IAdsService {
public:
    bool IsRewardedVideoAvailable(bool) const override { return false; }
    // Unlike an interstitial, this fails at once: the completion gets false before the call
    // returns.
    void ShowRewardedVideo(std::string_view, Completion onComplete) override { onComplete(false); }
    bool IsInterstitialAvailable(bool) const override { return true; }
    void ShowInterstitial(Completion onComplete, bool, std::string_view) override {
        pending.push_back(std::move(onComplete));
    }
    bool IsBannerAvailable() const override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsBannerVisible() const override { return false; }
    bool IsShowingAd() const override { return !pending.empty(); }

    /// Completes the oldest interstitial.
    void Finish(bool shown = true) {
        // Needs a pending interstitial. The completion leaves the queue before it runs, so a
        // callback that asks IsShowingAd no longer counts this ad, and one that shows another ad
        // does not disturb the erase.
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(shown);
    }
    std::vector<Completion> pending;
};

class FakeAdsSdk : public Platform::PublisherSdk::IPublisherSdk {
public:
    Engine::Event<bool>& InitializationFinished() override { return local.InitializationFinished(); }
    Engine::Event<>& PromotionRewarded() override { return local.PromotionRewarded(); }
    // True from the start, whatever the state of local, whose InitializationFinished event is the
    // one exposed.
    bool IsInitialized() const override { return true; }
    void NotifyGameInteractable() override {}
    bool IsPremium() const override { return premium; }
    void SetPremium(bool value) override { premium = value; }
    void ShowConsentScreen(std::function<void(bool)> onClosed) override { onClosed(true); }
    bool HasConsent() const override { return true; }
    void RequestPlay(std::function<void()> onCanPlay) override { onCanPlay(); }
    bool IsConnected() const override { return true; }
    Platform::PublisherSdk::IAdsService& Ads() override { return ads; }
    Platform::PublisherSdk::IAnalyticsService& Analytics() override { return local.Analytics(); }
    Platform::PublisherSdk::ILocalizationService& Localization() override { return local.Localization(); }
    Platform::PublisherSdk::DebugPages& Debug() override { return local.Debug(); }
    Platform::PublisherSdk::IRemoteConfigService& RemoteConfig() override { return local.RemoteConfig(); }

    Platform::PublisherSdk::LocalPublisherSdk local;
    FakeAds ads;
    bool premium = false;
};
