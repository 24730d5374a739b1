#pragma once
// BannerNoAdsController: from a configured number of flights on, every launch shows the SDK's
// banner at the bottom of the screen with the game's small remove-ads button above it; loading a
// scene hides it again. The button buys the no-ads product through the purchase service (which
// credits it); the banner goes once that purchase completes. Kept across scene loads; off unless
// BannerNoAdsConfig.Enabled.

#include <string>
#include <vector>

#include "Game/Core/GameStates/GameState.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "platform/Store/StoreTypes.h"

namespace Game::Core::GameStates {
class IGameStateMachine;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::IAP {
class IIAPManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}
namespace Platform::PublisherSdk {
class IPublisherSdk;
}

namespace Game::Features::BannerAds {

class BannerNoAdsController : public Engine::Behaviour,
                              public Engine::IInjectable,
                              public Engine::IInitializable {
public:
    /// Units the button strip sits above the bottom while the SDK has a banner.
    static constexpr float BannerOffset = 145.0f;

    Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Core::GameStates::IGameStateMachine* gameStateMachine = nullptr;
    Managers::IAP::IIAPManager* iapManager = nullptr;
    /// The process-wide SDK when not set.
    Platform::PublisherSdk::IPublisherSdk* sdk = nullptr;

    Engine::Ref<Engine::UI::Button> purchaseButton;
    /// Spinner shown while the purchase runs or the store starts.
    Engine::Ref<Engine::UI::RectTransform> loadingRect;
    /// The strip holding the button.
    Engine::Ref<Engine::UI::RectTransform> parentRect;

    bool isEnabled = false;
    bool isIAPInitialized = false;
    bool isPurchaseTriggered = false;
    /// Products that remove the banner (the no-ads product once initialised).
    std::vector<std::string> noAdsBundles;

    void Inject(Engine::Resolver& resolver) override;
    void Initialize() override;

    /// Every launch: shows the banner from MinFlightsCount flights on, to a player with ads.
    void Show();
    void Hide();
    /// The remove-ads button.
    void Purchase();
    bool IsShowing() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::PublisherSdk::IPublisherSdk& Sdk() const;
    void OnStoreReady();
    void OnPurchaseSucceeded(const std::string& productId);
    void OnPurchaseFailed(Platform::Store::PurchaseFailureReason reason, const std::string& productId);
    void OnGameStateChanged(Core::GameStates::GameState previous, Core::GameStates::GameState next);
    bool IsNoAdsBundle(const std::string& productId) const;
    void SetSpinner(bool on);

    std::vector<Engine::Subscription> _subscriptions;
    bool _listening = false;
};

}  // namespace Game::Features::BannerAds
