#pragma once
// ShopHandler: the full-screen shop of the level scene: shop-currency packs, coin packs, ticket
// packs and the two ticket upgrades, the no-ads offers, the wingman offer (bought with gems once
// the player is past level 2 when that gate is on) and the restore button. It opens and
// closes on the shop buttons' events (the navigation bar raises them too), shows or hides its
// sections by configuration and player state, and tells the rest of the game through IShopEvents.
// What is bought here is credited by the purchase service, whichever screen is open; the shop
// only refreshes what the purchase changed.

#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"

namespace Game::Managers::IAP {
class IIAPManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::UI::Buttons::Others {
class PurchaseIAPProductButton;
}
namespace Engine::UI {
class Button;
}
namespace Halvorn::AudioFramework {
class AudioManager;
}

namespace Game::Shop {

class IShopEvents;

class ShopHandler : public Engine::Clonable<ShopHandler, Core::GameBehaviour>, public Engine::IInjectable {
public:
    Managers::IAP::IIAPManager* iapManager = nullptr;
    IShopEvents* shopEvents = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;

    Engine::Ref<Engine::UI::CanvasGroup> shopCanvasGroup;
    Engine::Ref<Engine::UI::ScrollRect> shopScrollRect;
    std::vector<Engine::Ref<Engine::GameObject>> noAdsSectionObjectsList;
    std::vector<Engine::Ref<Engine::GameObject>> vipSectionObjectsList;
    /// Coin-pack buttons; all but the last two show coinPrices[i] x the income multiplier.
    std::vector<Engine::Ref<UI::Buttons::Others::PurchaseIAPProductButton>> coinIAPButtons;
    std::vector<int> coinPrices;
    /// The small, medium and large ticket packs' amount labels.
    std::vector<Engine::Ref<Engine::UI::Text>> ticketPackLabels;
    std::vector<Engine::Ref<Engine::GameObject>> RVFreeChestObjectList;
    Engine::Ref<Engine::GameObject> x2SpeedCard;
    Engine::Ref<Engine::GameObject> increaseCapacityCard;
    int indexShop = 0;
    /// The wingman offer; shown while the pilot shop is on, the wingman not owned and the offer
    /// unlocked (or not gated).
    std::vector<Engine::Ref<Engine::GameObject>> characterSectionObjectsList;
    /// The locked placeholder of the offer and what shows and hides with it.
    Engine::Ref<Engine::UI::Button> levelShopUpgradeButton;
    Engine::Ref<Engine::GameObject> extraHideOnUnlock;
    std::string wingmanOwnedKey = "WingmanOwned";
    static constexpr const char* LEVEL3_UNLOCK_KEY = "LevelShopUpgrade_Level3Unlocked";

    void Inject(Engine::Resolver& resolver) override;

    void OpenShop(bool coins);
    void CloseShop();
    /// The shop is open.
    bool IsInteractable() const;
    void RefreshNoAdsSection();
    void RefreshTicketUpgradeCards();
    /// The ticket-upgrade cards of a shop: each shown while its upgrade is on and not yet bought.
    static void ShowTicketUpgradeCards(Engine::GameObject* x2Speed, Engine::GameObject* capacity,
                                       const Managers::PersistentDataManager* data);
    /// The wingman is owned (preferences).
    bool IsCharacterOwned() const;
    /// The wingman offer's gate, now.
    void UpdateShowCharacterSection();
    /// Past level 2, or unlocked before; the first time past it the unlock is stored.
    bool Level3Unlocked();
    /// The locked placeholder's punch and refusal sound.
    void PlayLockedFeedback();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOpenRequest(bool coins);
    void OnPurchaseSucceeded(const std::string& productId);
    Engine::Routine SmoothScroll(float target, float seconds);
    void OnLevelLoadFinished();
    void ListenToPilotOffer(bool on);

    Engine::Coroutine _scroll;
    /// The service whose events are heard (the listeners go with it on disable).
    Managers::IAP::IIAPManager* _iapListened = nullptr;
    IShopEvents* _shopListened = nullptr;
};

}  // namespace Game::Shop
