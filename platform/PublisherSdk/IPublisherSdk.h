#pragma once
// The publisher SDK as the game calls it: one narrow front with the initialisation-finished
// event, the game-interactable notice, the premium (no ads) flag, the consent screen, the
// offline-play gate, and the focused services for ads, analytics, texts, debug pages and the
// remote configuration with its A/B records.
//
// Everything is main-thread; callbacks and events come on later frames, as from a real SDK.

#include <functional>

#include "engine/Core/Event.h"
#include "platform/PublisherSdk/DebugPages.h"
#include "platform/PublisherSdk/IAdsService.h"
#include "platform/PublisherSdk/IAnalyticsService.h"
#include "platform/PublisherSdk/ILocalizationService.h"
#include "platform/PublisherSdk/IRemoteConfigService.h"

namespace Platform::PublisherSdk {

class IPublisherSdk {
public:
    virtual ~IPublisherSdk() = default;

    /// Raised once the SDK has finished initialising (argument: success). Delivered on a frame
    /// after Initialize; a real SDK may be late or, offline, may never report.
    virtual Engine::Event<bool>& InitializationFinished() = 0;
    virtual bool IsInitialized() const = 0;
    /// The game's first screen can be used: the SDK may now show its own screens.
    virtual void NotifyGameInteractable() = 0;

    virtual bool IsPremium() const = 0;
    virtual void SetPremium(bool premium) = 0;

    /// Shows the consent screen; onClosed gets whether the player consented.
    virtual void ShowConsentScreen(std::function<void(bool consented)> onClosed) = 0;
    virtual bool HasConsent() const = 0;

    /// Asks to start a game: onCanPlay runs (on a later frame) once play may begin, which
    /// offline waits for the connection unless offline play is allowed.
    virtual void RequestPlay(std::function<void()> onCanPlay) = 0;
    /// The device reports network reachability.
    virtual bool IsConnected() const = 0;

    /// The partner promotion was completed by the player (the SDK's own screens run it).
    virtual Engine::Event<>& PromotionRewarded() = 0;
    /// Opens the partner promotion's own screens; a completion raises PromotionRewarded later.
    virtual void ShowPromotion() {}

    virtual IAdsService& Ads() = 0;
    virtual IAnalyticsService& Analytics() = 0;
    /// Subscribes the ad-revenue analytics to the ad impressions (once; a second call does nothing).
    virtual void SubscribeAdRevenueAnalytics() {}
    virtual ILocalizationService& Localization() = 0;
    virtual DebugPages& Debug() = 0;
    /// Remote items and A/B records; complete once InitializationFinished was raised.
    virtual IRemoteConfigService& RemoteConfig() = 0;
};

}  // namespace Platform::PublisherSdk
