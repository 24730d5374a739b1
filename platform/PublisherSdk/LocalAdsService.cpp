/*
 * Plays pretend ads on a timer: a request is checked for availability, Begin records it as the
 * current one, and Tick, registered with the frame loop while a request is pending, ends it and
 * calls the completion. A request with nothing to show takes the same route, but without the shown
 * and closed events. Kind, outcome, end time and completion are single fields, so one request is
 * held at a time. Banners stand apart from this and just switch a flag and raise an event.
 */
#include "platform/PublisherSdk/LocalAdsService.h"

#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"

namespace Platform::PublisherSdk {

namespace {
const char* KindName(AdKind kind) {
    return kind == AdKind::RewardedVideo ? "rewarded video" : "interstitial";
}
}  // namespace

LocalAdsService::LocalAdsService(std::function<bool()> isPremium) : _isPremium(std::move(isPremium)) {}

bool LocalAdsService::IsRewardedVideoAvailable(bool log) const {
    bool available = _rewardedAvailable && !_running;
    if (log)
        Engine::Debug::Log(std::string("[PublisherSdk] rewarded video available: ") +
                           (available ? "yes" : "no"));
    return available;
}

bool LocalAdsService::IsInterstitialAvailable(bool log) const {
    bool available = _interstitialAvailable && !_running;
    if (log)
        Engine::Debug::Log(std::string("[PublisherSdk] interstitial available: ") +
                           (available ? "yes" : "no"));
    return available;
}

void LocalAdsService::ShowRewardedVideo(std::string_view placement, Completion onComplete) {
    Begin(AdKind::RewardedVideo, std::string(placement), std::move(onComplete),
          IsRewardedVideoAvailable(false));
}

void LocalAdsService::ShowInterstitial(Completion onComplete, bool ignoreConditions,
                                       std::string_view interstitialType) {
    // Premium blocks interstitials even when ignoreConditions is set; that flag lifts only the
    // pacing. A missing _isPremium counts as not premium.
    bool allowed = IsInterstitialAvailable(false) && !(_isPremium && _isPremium());
    // Pacing runs from the close of the last interstitial, not its start: closed at 100 s with 30
    // s pacing, a request at 129 s is skipped and one at 130 s passes.
    if (allowed && !ignoreConditions &&
        Engine::Time::unscaledTimeAsDouble() - _lastInterstitialEnd < _pacingSeconds) {
        Engine::Debug::Log("[PublisherSdk] interstitial skipped by pacing");
        allowed = false;
    }
    Begin(AdKind::Interstitial, std::string(interstitialType), std::move(onComplete), allowed);
}

bool LocalAdsService::IsBannerAvailable() const {
    return _bannerAvailable && !(_isPremium && _isPremium());
}

void LocalAdsService::ShowBanner() {
    if (!IsBannerAvailable() || _bannerVisible) return;
    Engine::Debug::Log("[PublisherSdk] banner shown");
    _bannerVisible = true;
    OnBannerVisibilityChanged.Invoke(true);
}

void LocalAdsService::HideBanner() {
    // Availability is not asked here, so a banner can still be taken down after the player became
    // premium.
    if (!_bannerVisible) return;
    Engine::Debug::Log("[PublisherSdk] banner hidden");
    _bannerVisible = false;
    OnBannerVisibilityChanged.Invoke(false);
}

void LocalAdsService::Begin(AdKind kind, std::string placement, Completion onComplete, bool available) {
    // _tick is tested rather than _running because a request with nothing to show also waits for
    // its completion while _running is false.
    if (_tick.active()) {
        // One overlay at a time: the second request fails at once, as a busy SDK answers.
        Engine::Debug::LogWarning(std::string("[PublisherSdk] ") + KindName(kind) +
                                  " refused: an ad is showing");
        if (onComplete) onComplete(false);
        return;
    }
    _running = true;
    _kind = kind;
    _completion = std::move(onComplete);
    // The frame the request belongs to; outside a frame that is the one that just ended.
    _startFrame = Engine::Time::frameCount() - (Engine::FrameLoop::isInFrame() ? 0 : 1);
    if (available) {
        // Fixed at the start, so a later SetWatchedToEnd affects the next ad, not this one.
        _outcome = _watchedToEnd;
        _endsAt = Engine::Time::unscaledTimeAsDouble() + _adSeconds;
        Engine::Debug::Log(std::string("[PublisherSdk] showing ") + KindName(kind) +
                           (placement.empty() ? std::string() : " '" + placement + "'"));
        OnAdShown.Invoke(kind, placement);
    } else {
        // Nothing to show: the completion still comes on a later frame, with false.
        _outcome = false;
        _endsAt = Engine::Time::unscaledTimeAsDouble();
        _running = false;
    }
    _tick = Engine::FrameLoop::AddSystem(Engine::FramePhase::Update, 0, [this] { Tick(); });
}

void LocalAdsService::Tick() {
    if (Engine::Time::frameCount() <= _startFrame) return;  // never on the frame it was asked for
    if (Engine::Time::unscaledTimeAsDouble() + 1e-9 < _endsAt) return;
    // Released before the callbacks, so a completion that asks for the next ad is not refused as
    // busy.
    _tick.Reset();
    bool wasShowing = _running;
    _running = false;
    // Stamped before the callbacks, so an interstitial requested from the completion is already
    // paced.
    if (wasShowing && _kind == AdKind::Interstitial)
        _lastInterstitialEnd = Engine::Time::unscaledTimeAsDouble();
    if (wasShowing) OnAdClosed.Invoke(_kind, _outcome);
    // Moved to a local first, since the completion may start another ad and so store a new one in
    // _completion.
    Completion completion = std::move(_completion);
    _completion = nullptr;
    if (completion) completion(_outcome);
}

void LocalAdsService::Reset() {
    // Runs before the flag is cleared below, so that listeners hear a visible banner go.
    HideBanner();
    _tick.Reset();
    _running = false;
    _completion = nullptr;
    _rewardedAvailable = _interstitialAvailable = _bannerAvailable = true;
    _bannerVisible = false;
    _watchedToEnd = true;
    _adSeconds = 2.0f;
    _pacingSeconds = 30.0f;
    _lastInterstitialEnd = -1.0e9;
}

}  // namespace Platform::PublisherSdk
