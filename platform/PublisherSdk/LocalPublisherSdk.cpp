/*
 * Acts the SDK's part on this machine: requests for initialisation, consent, play and promotion
 * are queued or flagged, and one shared Tick answers them on a later frame. EnsureTicking notes
 * the request frame and starts Tick, which stops itself once initialisation, consent and play need
 * it no more. Connection changes restart it for play requests held back offline. The premium flag
 * also lives in the preferences, and the ads service asks for it through a callback.
 */
#include "platform/PublisherSdk/LocalPublisherSdk.h"

#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "platform/PublisherSdk/RemoteConfigService.h"

namespace Platform::PublisherSdk {

LocalPublisherSdk& LocalPublisherSdk::Instance() {
    static LocalPublisherSdk sdk;
    return sdk;
}

namespace {
constexpr const char* PremiumKey = "sdk.premium";
}

// The lambda keeps this, which holds because the class cannot be copied or moved. The constructor
// of _ads only stores it, so _premium, declared later, is not read too early.
LocalPublisherSdk::LocalPublisherSdk() : _ads([this] { return IsPremium(); }) {}

bool LocalPublisherSdk::IsPremium() const {
    return _premium || Engine::PlayerPrefs::GetInt(PremiumKey, 0) == 1;
}

LocalPublisherSdk::~LocalPublisherSdk() = default;

void LocalPublisherSdk::EnsureTicking() {
    // A new request moves the mark for the waiting ones too: if one comes in frame 11 before Tick
    // runs, a request from frame 10 also waits until frame 12.
    _requestFrame = Engine::Time::frameCount() - (Engine::FrameLoop::isInFrame() ? 0 : 1);
    if (!_tick.active())
        _tick = Engine::FrameLoop::AddSystem(Engine::FramePhase::Update, -10, [this] { Tick(); });
}

void LocalPublisherSdk::Initialize() {
    if (_initializing || _initialized) return;
    _initializing = true;
    Engine::Debug::Log("[PublisherSdk] initialising");
    if (_initDelay < 0.0f) {
        Engine::Debug::Log("[PublisherSdk] initialisation will not report (delay set to never)");
        return;
    }
    _initDueAt = Engine::Time::unscaledTimeAsDouble() + _initDelay;
    EnsureTicking();
}

IRemoteConfigService& LocalPublisherSdk::RemoteConfig() {
    return RemoteConfigService::Instance();
}

void LocalPublisherSdk::ReportInitializationFinished(bool success) {
    // The remote items arrive with the initialisation, as from the real SDK.
    if (this == &Instance() && !_initialized && !Engine::Application::persistentDataPath().empty()) {
        RemoteConfigService& remote = RemoteConfigService::Instance();
        remote.LoadFromDataFolder(Engine::Application::persistentDataPath());
        // What the targeting request of a real SDK would carry.
        std::string targeting;
        for (const auto& [key, value] : remote.SegmentationParameters())
            targeting += (targeting.empty() ? "" : ", ") + key + "=" + value;
        if (!targeting.empty()) Engine::Debug::Log("[RemoteConfig] targeting variables: " + targeting);
    }
    // Both flags change before the event, so listeners see IsInitialized true. A direct call while
    // the delay runs also keeps Tick from reporting again.
    _initializing = false;
    _initialized = true;
    Engine::Debug::Log("[PublisherSdk] initialisation finished");
    _initializationFinished.Invoke(success);
}

void LocalPublisherSdk::Tick() {
    if (Engine::Time::frameCount() <= _requestFrame) return;  // answers never come in the asking frame
    if (_initializing && Engine::Time::unscaledTimeAsDouble() + 1e-9 >= _initDueAt)
        ReportInitializationFinished(true);
    if (!_consentWaiting.empty()) {
        // The callbacks run from a local list, because one that asks again would otherwise grow
        // the vector being walked; its new request is answered on a later frame.
        auto waiting = std::move(_consentWaiting);
        _consentWaiting.clear();
        _promotionWaiting = false;
        // Stored first so that HasConsent agrees with what the callbacks are told.
        _consent = _consentAnswer;
        Engine::Debug::Log(std::string("[PublisherSdk] consent screen closed: ") +
                           (_consent ? "accepted" : "refused"));
        for (auto& callback : waiting)
            if (callback) callback(_consent);
    }
    if (!_playWaiting.empty() && CanPlay()) {
        auto waiting = std::move(_playWaiting);
        _playWaiting.clear();
        for (auto& callback : waiting)
            if (callback) callback();
    }
    if (_promotionWaiting) {
        _promotionWaiting = false;
        Engine::Debug::Log("[PublisherSdk] partner promotion completed");
        _promotionRewarded.Invoke();
    }
    // Play requests still held by the gate do not keep Tick running; SetConnected or
    // SetOfflinePlayAllowed starts it again when the gate opens.
    if (!_initializing && _consentWaiting.empty() && (_playWaiting.empty() || !CanPlay())) _tick.Reset();
}

void LocalPublisherSdk::ShowPromotion() {
    Engine::Debug::Log("[PublisherSdk] partner promotion shown");
    _promotionWaiting = true;
    EnsureTicking();
}

void LocalPublisherSdk::NotifyGameInteractable() {
    if (!_interactable) Engine::Debug::Log("[PublisherSdk] game interactable");
    _interactable = true;
}

void LocalPublisherSdk::SetPremium(bool premium) {
    // The comparison includes the stored flag: after a restart _premium is false but the
    // preference may be 1, and SetPremium(false) must then go on to delete it.
    if (premium == IsPremium()) return;
    _premium = premium;
    if (premium)
        Engine::PlayerPrefs::SetInt(PremiumKey, 1);
    else
        Engine::PlayerPrefs::DeleteKey(PremiumKey);
    Engine::PlayerPrefs::Save();
    Engine::Debug::Log(std::string("[PublisherSdk] premium ") + (premium ? "on" : "off"));
    // Switching premium off does not bring the banner back; it has to be shown again.
    if (premium) _ads.HideBanner();
}

void LocalPublisherSdk::ShowConsentScreen(std::function<void(bool consented)> onClosed) {
    Engine::Debug::Log("[PublisherSdk] consent screen shown");
    _consentWaiting.push_back(std::move(onClosed));
    EnsureTicking();
}

void LocalPublisherSdk::RequestPlay(std::function<void()> onCanPlay) {
    if (!CanPlay()) Engine::Debug::Log("[PublisherSdk] offline: play waits for the connection");
    // Queued even when play is allowed, so the callback never runs inside this call.
    _playWaiting.push_back(std::move(onCanPlay));
    EnsureTicking();
}

void LocalPublisherSdk::SetConnected(bool connected) {
    _connected = connected;
    if (CanPlay() && !_playWaiting.empty()) EnsureTicking();
}

void LocalPublisherSdk::SetOfflinePlayAllowed(bool allowed) {
    _offlinePlayAllowed = allowed;
    if (CanPlay() && !_playWaiting.empty()) EnsureTicking();
}

void LocalPublisherSdk::Reset() {
    // IsPremium also reads the preference, so clearing _premium alone would leave premium on.
    Engine::PlayerPrefs::DeleteKey(PremiumKey);
    _tick.Reset();
    _initializationFinished.Clear();
    _adRevenue.Unsubscribe();
    _ads.Reset();
    _analytics.Reset();
    _localization.Reset();
    _debugPages.Clear();
    _initDelay = 0.1f;
    _initializing = _initialized = _interactable = _premium = _consent = false;
    _consentAnswer = _connected = _offlinePlayAllowed = true;
    // Waiting consent and play callbacks are dropped without being called.
    _consentWaiting.clear();
    _playWaiting.clear();
}

}  // namespace Platform::PublisherSdk
