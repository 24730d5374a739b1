#pragma once
// The publisher SDK's advertising as the game sees it: rewarded videos, interstitials and the
// bottom banner. Availability is asked before showing; a shown ad reports on a later frame, on
// the main thread, whether it was watched to its end.

#include <functional>
#include <string>
#include <string_view>

namespace Platform::PublisherSdk {

class IAdsService {
public:
    using Completion = std::function<void(bool watchedToEnd)>;

    virtual ~IAdsService() = default;

    /// log false: asked quietly (the game polls it from buttons every frame).
    virtual bool IsRewardedVideoAvailable(bool log = true) const = 0;
    /// Shows a rewarded video for the placement; onComplete gets whether it was watched to its end.
    /// An unavailable video completes with false on the next frame.
    virtual void ShowRewardedVideo(std::string_view placement, Completion onComplete) = 0;

    virtual bool IsInterstitialAvailable(bool log = true) const = 0;
    /// ignoreConditions skips the pacing between interstitials. Premium players see none: the
    /// completion then reports false.
    virtual void ShowInterstitial(Completion onComplete, bool ignoreConditions = false,
                                  std::string_view interstitialType = {}) = 0;

    virtual bool IsBannerAvailable() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsBannerVisible() const = 0;

    /// An ad overlay is on screen.
    virtual bool IsShowingAd() const = 0;
};

}  // namespace Platform::PublisherSdk
