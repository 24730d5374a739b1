#pragma once
// PlaneTicketsShopCanvas: the shop shown over the level when a launch is refused for want of
// tickets (and from the ticket counter). It sells the three ticket packs and the two ticket
// upgrades and holds the video button. A purchase is credited by the purchase service wherever it
// completes; here it only refreshes the upgrade cards. A paid video gives ticketsAmountAds
// tickets at once, saved.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::IAP {
class IIAPManager;
}
namespace Game::Shop {
class IShopEvents;
}

namespace Game::UI::Canvases {

class PlaneTicketsShopCanvas : public Engine::Clonable<PlaneTicketsShopCanvas, Core::GameBehaviour>,
                               public Engine::IInjectable {
public:
    static constexpr float FadeInSeconds = 0.5f;

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Text> ticketsAmountGUISmall;
    Engine::Ref<Engine::UI::Text> ticketsAmountGUIMedium;
    Engine::Ref<Engine::UI::Text> ticketsAmountGUILarge;
    Engine::Ref<Engine::UI::Text> ticketsAmountGUIAds;
    Engine::Ref<Engine::GameObject> x2SpeedCard;
    Engine::Ref<Engine::GameObject> increaseCapacityCard;
    Managers::IAP::IIAPManager* iapManager = nullptr;
    Shop::IShopEvents* shopEvents = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    void Toggle(bool on);
    void RefreshIAPTicketCards();
    /// The shop is showing.
    bool IsInteractable() const;
    /// A video of the shop's button was paid.
    void OnVideoRewarded();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnResetPlane();
    void OnPurchaseSucceeded(const std::string& productId);
    Engine::Routine FadeIn();

    Engine::Coroutine _fade;
    Managers::IAP::IIAPManager* _iapListened = nullptr;
    Shop::IShopEvents* _shopListened = nullptr;
};

}  // namespace Game::UI::Canvases
