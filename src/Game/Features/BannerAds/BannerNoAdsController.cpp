/*
 * Turns launches, game state changes, button presses and store events into two things that show
 * and hide together: the game's strip and the SDK's banner. Inject must run before Initialize,
 * which reads the injected services and subscribes only when the configuration is enabled. After
 * that isIAPInitialized opens the button, isPurchaseTriggered closes it while a purchase runs, and
 * the spinner follows both. Purchase results come back by product id and are matched against
 * noAdsBundles.
 */
#include "Game/Features/BannerAds/BannerNoAdsController.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Features/BannerAds/Config/BannerNoAdsConfig.h"
#include "Game/Managers/IAP/IIAPManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Features::BannerAds {

using Core::GameStates::GameState;
using Halvorn::SignalHub::SignalHub;

void BannerNoAdsController::Awake() {
    Engine::Object::DontDestroyOnLoad(gameObject());
}

void BannerNoAdsController::Inject(Engine::Resolver& resolver) {
    remoteConfigs = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    gameStateMachine = resolver.Resolve<Core::GameStates::IGameStateMachine>();
    iapManager = resolver.Resolve<Managers::IAP::IIAPManager>();
}

Platform::PublisherSdk::IPublisherSdk& BannerNoAdsController::Sdk() const {
    return sdk != nullptr ? *sdk : Platform::PublisherSdk::PublisherSdk::Get();
}

// Hides first and decides afterwards, so a disabled feature stays hidden and subscribes to
// nothing; a missing configuration counts as disabled. A second call hides the strip and rereads
// the flag, but _listening keeps it from adding the handlers and the product id twice.
void BannerNoAdsController::Initialize() {
    auto config = remoteConfigs != nullptr ? remoteConfigs->BannerNoAdsConfig() : nullptr;
    isEnabled = config != nullptr && config->Enabled;
    gameObject()->SetActive(false);
    if (Engine::UI::RectTransform* strip = parentRect.get()) strip->gameObject()->SetActive(false);
    if (!isEnabled || _listening) return;
    _listening = true;
    noAdsBundles.push_back(Core::Config::ABConfigsHandler::productIdsConfig.removeAdsProductId);
    // Launches arrive through this subscription, so Show is reached while the object is inactive
    // and can switch it back on.
    _subscriptions.push_back(
        ::Game::UI::Handlers::Others::PlaneDragHandler::onLaunchedPlane.Subscribe([this] { Show(); }));
    SignalHub::Get<Signals::GameStateChangedSignal>().AddListener(this,
                                                                  &BannerNoAdsController::OnGameStateChanged);
    if (Engine::UI::RectTransform* strip = parentRect.get();
        strip != nullptr && Sdk().Ads().IsBannerAvailable()) {
        // Only the height is replaced; the strip keeps its own x. If no banner is available at
        // this moment, the strip stays where it was.
        Engine::Vector2 at = strip->anchoredPosition();
        strip->SetAnchoredPosition({at.x, BannerOffset});
    }
    if (Engine::UI::Button* button = purchaseButton.get())
        button->onClick.Subscribe(this, &BannerNoAdsController::Purchase);
    if (iapManager != nullptr) {
        _subscriptions.push_back(iapManager->IAPInitialized().Subscribe([this] { OnStoreReady(); }));
        _subscriptions.push_back(iapManager->PurchaseSucceeded().Subscribe(
            [this](const std::string& productId) { OnPurchaseSucceeded(productId); }));
        _subscriptions.push_back(iapManager->RestorePurchaseSucceeded().Subscribe(
            [this](const std::string& productId) { OnPurchaseSucceeded(productId); }));
        _subscriptions.push_back(iapManager->PurchaseFailedWithReason().Subscribe(
            [this](Platform::Store::PurchaseFailureReason reason, const std::string& productId) {
                OnPurchaseFailed(reason, productId);
            }));
        // The store may have started before the subscription above, in which case its event has
        // already passed; asking once covers that.
        if (iapManager->IapInitialized()) OnStoreReady();
    }
    // Comes after the check above so that a store already running leaves the spinner off. Without
    // a purchase service the spinner stays on and Purchase returns early.
    SetSpinner(!isIAPInitialized);
}

void BannerNoAdsController::OnDestroy() {
    _subscriptions.clear();
    // The signal and the button were not subscribed through _subscriptions, so clearing that list
    // does not reach them and they are removed by hand.
    if (_listening)
        SignalHub::Get<Signals::GameStateChangedSignal>().RemoveListener(
            this, &BannerNoAdsController::OnGameStateChanged);
    if (Engine::UI::Button* button = purchaseButton.get())
        button->onClick.Unsubscribe(this, &BannerNoAdsController::Purchase);
    Behaviour::OnDestroy();
}

void BannerNoAdsController::Show() {
    if (!isEnabled || persistentDataManager == nullptr) return;
    int config = remoteConfigs != nullptr && remoteConfigs->BannerNoAdsConfig()
                     ? remoteConfigs->BannerNoAdsConfig()->MinFlightsCount
                     : 0;
    // The attempt count is compared less one. With MinFlightsCount 3, a count of 3 gives 2 and
    // returns, while a count of 4 gives 3 and goes on; with 0, a count of 1 is enough.
    if (persistentDataManager->TotalFlightAttemptCount() - 1 < config) return;
    if (Sdk().IsPremium() || !Sdk().Ads().IsBannerAvailable()) return;
    gameObject()->SetActive(true);
    if (Engine::UI::RectTransform* strip = parentRect.get()) strip->gameObject()->SetActive(true);
    Sdk().Ads().ShowBanner();
}

void BannerNoAdsController::Hide() {
    gameObject()->SetActive(false);
    if (Engine::UI::RectTransform* strip = parentRect.get()) strip->gameObject()->SetActive(false);
    Sdk().Ads().HideBanner();
}

// Needs both halves: an active object whose banner the SDK does not report as visible counts as
// not showing.
bool BannerNoAdsController::IsShowing() const {
    return gameObject()->activeSelf() && Sdk().Ads().IsBannerVisible();
}

void BannerNoAdsController::Purchase() {
    if (!isIAPInitialized || isPurchaseTriggered || Sdk().IsPremium() || iapManager == nullptr) return;
    // A purchase begun in flight pauses the game first; OnPurchaseFailed looks for this Paused
    // state when the player cancels.
    if (gameStateMachine != nullptr && gameStateMachine->Is(GameState::InFlight))
        gameStateMachine->ChangeState(GameState::Paused);
    // Flag and spinner are set before the request. A result delivered from inside the call would
    // clear them, and setting them afterwards would leave the button blocked.
    isPurchaseTriggered = true;
    SetSpinner(true);
    iapManager->TryToPerformPurchase(Core::Config::ABConfigsHandler::productIdsConfig.removeAdsProductId,
                                     2.0f);
}

void BannerNoAdsController::OnStoreReady() {
    isIAPInitialized = true;
    SetSpinner(false);
}

// Serves both bought and restored products. Another product's id returns at once, so it neither
// ends a running no-ads purchase nor hides the banner.
void BannerNoAdsController::OnPurchaseSucceeded(const std::string& productId) {
    if (!IsNoAdsBundle(productId)) return;
    isPurchaseTriggered = false;
    SetSpinner(false);
    Hide();
}

void BannerNoAdsController::OnPurchaseFailed(Platform::Store::PurchaseFailureReason reason,
                                             const std::string& productId) {
    if (reason == Platform::Store::PurchaseFailureReason::UserCancelled && gameStateMachine != nullptr &&
        gameStateMachine->Is(GameState::Paused))
        gameStateMachine->ChangeState(GameState::InFlight);
    if (!IsNoAdsBundle(productId)) return;
    isPurchaseTriggered = false;
    SetSpinner(false);
}

void BannerNoAdsController::OnGameStateChanged(GameState, GameState next) {
    // The object outlives the scene, so a load does not take it down by itself.
    if (next == GameState::Loading) Hide();
}

bool BannerNoAdsController::IsNoAdsBundle(const std::string& productId) const {
    for (const std::string& id : noAdsBundles)
        if (id == productId) return true;
    return false;
}

void BannerNoAdsController::SetSpinner(bool on) {
    if (Engine::UI::RectTransform* spinner = loadingRect.get()) spinner->gameObject()->SetActive(on);
}

}  // namespace Game::Features::BannerAds
