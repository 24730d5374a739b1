#pragma once
// ShopHandler: the full-screen shop of the level scene: shop-currency packs, coin packs, ticket
// packs and the two ticket upgrades, the no-ads offers and the restore button. It opens and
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

namespace Game::Shop {

class IShopEvents;

class ShopHandler : public Engine::Clonable<ShopHandler, Core::GameBehaviour>, public Engine::IInjectable {
public:
    Managers::IAP::IIAPManager* iapManager = nullptr;
    IShopEvents* shopEvents = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;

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
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOpenRequest(bool coins);
    void OnPurchaseSucceeded(const std::string& productId);
    Engine::Routine SmoothScroll(float target, float seconds);

    Engine::Coroutine _scroll;
    /// The service whose events are heard (the listeners go with it on disable).
    Managers::IAP::IIAPManager* _iapListened = nullptr;
};

}  // namespace Game::Shop
