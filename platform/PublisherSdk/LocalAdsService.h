#pragma once
// The local ads: an ad is a short overlay timed in real time (it goes on while the game is
// paused). While one runs IsShowingAd is true and OnAdShown/OnAdClosed tell a screen to draw it.
// Availability and the outcome of the next ads are settable, which is how tests drive rewards.

#include <functional>
#include <string>

#include "engine/Core/Event.h"
#include "engine/Core/Subscription.h"
#include "platform/PublisherSdk/IAdsService.h"

namespace Platform::PublisherSdk {

enum class AdKind { RewardedVideo, Interstitial };

class LocalAdsService final : public IAdsService {
public:
    /// isPremium is asked before showing interstitials and banners.
    explicit LocalAdsService(std::function<bool()> isPremium);

    bool IsRewardedVideoAvailable(bool log = true) const override;
    void ShowRewardedVideo(std::string_view placement, Completion onComplete) override;
    bool IsInterstitialAvailable(bool log = true) const override;
    void ShowInterstitial(Completion onComplete, bool ignoreConditions = false,
                          std::string_view interstitialType = {}) override;
    bool IsBannerAvailable() const override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerVisible() const override { return _bannerVisible; }
    bool IsShowingAd() const override { return _running; }

    // Settings of the stand-in.
    void SetRewardedVideoAvailable(bool available) { _rewardedAvailable = available; }
    void SetInterstitialAvailable(bool available) { _interstitialAvailable = available; }
    void SetBannerAvailable(bool available) { _bannerAvailable = available; }
    /// Whether the ads shown from now on are watched to their end (default true).
    void SetWatchedToEnd(bool watched) { _watchedToEnd = watched; }
    /// Real seconds an ad overlay stays (default 2).
    void SetAdDuration(float seconds) { _adSeconds = seconds < 0.0f ? 0.0f : seconds; }
    float adDuration() const { return _adSeconds; }
    /// Real seconds between two interstitials unless the conditions are ignored (default 30).
    void SetInterstitialPacing(float seconds) { _pacingSeconds = seconds; }
    /// Back to the defaults; a running ad is dropped without its completion.
    void Reset();

    Engine::Event<AdKind, const std::string&> OnAdShown;
    Engine::Event<AdKind, bool> OnAdClosed;
    /// The banner came (true) or went (false); the picture is the game's to draw.
    Engine::Event<bool> OnBannerVisibilityChanged;

private:
    void Begin(AdKind kind, std::string placement, Completion onComplete, bool available);
    void Tick();

    std::function<bool()> _isPremium;
    bool _rewardedAvailable = true;
    bool _interstitialAvailable = true;
    bool _bannerAvailable = true;
    bool _bannerVisible = false;
    bool _watchedToEnd = true;
    float _adSeconds = 2.0f;
    float _pacingSeconds = 30.0f;
    double _lastInterstitialEnd = -1.0e9;

    bool _running = false;
    AdKind _kind = AdKind::RewardedVideo;
    bool _outcome = false;
    double _endsAt = 0.0;
    int _startFrame = 0;
    Completion _completion;
    Engine::Subscription _tick;
};

}  // namespace Platform::PublisherSdk
