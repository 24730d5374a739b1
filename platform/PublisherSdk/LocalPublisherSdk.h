#pragma once
// The local publisher SDK: behaves like the real one from the game's side. Initialize reports
// InitializationFinished on a later frame, after a settable delay in real seconds (a negative
// delay means it never reports, as an SDK stuck offline). Consent and the offline gate answer on
// later frames too; everything else is immediate. When the process-wide instance reports, its
// remote configuration has been read from "remote_config.json" in the data folder (no file: none). Instance()
// is the process-wide SDK; Reset puts it back to its defaults for tests.

#include <functional>
#include <vector>

#include "engine/Core/Subscription.h"
#include "platform/PublisherSdk/AdRevenueAnalytics.h"
#include "platform/PublisherSdk/IPublisherSdk.h"
#include "platform/PublisherSdk/JsonLinesAnalytics.h"
#include "platform/PublisherSdk/LocalAdsService.h"
#include "platform/PublisherSdk/LocalLocalization.h"
#include "platform/Store/LocalStore.h"

namespace Platform::PublisherSdk {

class LocalPublisherSdk final : public IPublisherSdk {
public:
    static LocalPublisherSdk& Instance();

    LocalPublisherSdk();
    ~LocalPublisherSdk() override;
    LocalPublisherSdk(const LocalPublisherSdk&) = delete;
    LocalPublisherSdk& operator=(const LocalPublisherSdk&) = delete;

    /// Starts the initialisation; a second call while it runs or after it finished does nothing.
    void Initialize();
    /// Reports InitializationFinished now (tests; a real SDK can report more than once).
    void ReportInitializationFinished(bool success = true);

    Engine::Event<bool>& InitializationFinished() override { return _initializationFinished; }
    Engine::Event<>& PromotionRewarded() override { return _promotionRewarded; }
    /// The promotion's screens are not played here: the player completes it at once and the
    /// reward is reported on the next frame.
    void ShowPromotion() override;
    bool IsInitialized() const override { return _initialized; }
    void NotifyGameInteractable() override;
    bool isGameInteractable() const { return _interactable; }

    /// The premium flag survives restarts, as the real SDK's does (kept in the preferences).
    bool IsPremium() const override;
    void SetPremium(bool premium) override;

    void ShowConsentScreen(std::function<void(bool consented)> onClosed) override;
    bool HasConsent() const override { return _consent; }

    void RequestPlay(std::function<void()> onCanPlay) override;
    bool IsConnected() const override { return _connected; }

    IAdsService& Ads() override { return _ads; }
    IAnalyticsService& Analytics() override { return _analytics; }
    void SubscribeAdRevenueAnalytics() override { _adRevenue.Subscribe(_ads, _analytics); }
    bool isAdRevenueSubscribed() const { return _adRevenue.IsSubscribed(); }
    ILocalizationService& Localization() override { return _localization; }
    DebugPages& Debug() override { return _debugPages; }
    /// The process-wide RemoteConfigService; the instance reads "remote_config.json" from the data
    /// folder when it reports its initialisation.
    IRemoteConfigService& RemoteConfig() override;

    // Settings of the stand-in.
    /// Real seconds from Initialize to the report (default 0.1); negative: never reports.
    void SetInitializationDelay(float seconds) { _initDelay = seconds; }
    /// The answer the consent screen gives (default true).
    void SetConsentAnswer(bool consented) { _consentAnswer = consented; }
    /// Network reachability; play requests waiting at the offline gate go on once it returns.
    void SetConnected(bool connected);
    /// Whether the offline gate lets play start without a connection (default true).
    void SetOfflinePlayAllowed(bool allowed);
    LocalAdsService& LocalAds() { return _ads; }
    JsonLinesAnalytics& LocalAnalytics() { return _analytics; }
    LocalLocalization& LocalTexts() { return _localization; }
    /// The SDK's store: the local store of the content catalogue.
    Store::LocalStore& LocalStoreService() { return _store; }

    /// Back to a fresh SDK: not initialised, listeners dropped, services reset.
    void Reset();

private:
    void Tick();
    void EnsureTicking();
    bool CanPlay() const { return _connected || _offlinePlayAllowed; }

    Engine::Event<bool> _initializationFinished;
    Engine::Event<> _promotionRewarded;
    LocalAdsService _ads;
    JsonLinesAnalytics _analytics;
    LocalLocalization _localization;
    DebugPages _debugPages;
    AdRevenueAnalytics _adRevenue;
    Store::LocalStore _store;

    float _initDelay = 0.1f;
    bool _initializing = false;
    bool _initialized = false;
    double _initDueAt = 0.0;
    int _requestFrame = 0;
    bool _interactable = false;
    bool _premium = false;
    bool _consent = false;
    bool _consentAnswer = true;
    bool _connected = true;
    bool _offlinePlayAllowed = true;
    std::vector<std::function<void(bool)>> _consentWaiting;
    std::vector<std::function<void()>> _playWaiting;
    bool _promotionWaiting = false;
    Engine::Subscription _tick;
};

}  // namespace Platform::PublisherSdk
