#pragma once
// The two ticket upgrades sold in the shops. The purchase service has already written the new
// value to the save game when one is bought; applying it tells the ticket counter and the player.

#include <string>

namespace Engine {
class Resolver;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::UI {
class IUIManager;
}

namespace Game::Shop {

class IShopEvents;

class IShopTicketUpgradesService {
public:
    virtual ~IShopTicketUpgradesService() = default;
    virtual void ApplyX2Speed() = 0;
    virtual void ApplyIncreaseCapacity() = 0;
};

class ShopTicketUpgradesService final : public IShopTicketUpgradesService {
public:
    /// All three must outlive the service (the container's singletons do).
    ShopTicketUpgradesService(Managers::PersistentDataManager* persistentDataManager,
                              Managers::UI::IUIManager* uiManager, IShopEvents* shopEvents)
        : _persistentDataManager(persistentDataManager), _uiManager(uiManager), _shopEvents(shopEvents) {}
    /// Takes the three from the container.
    explicit ShopTicketUpgradesService(Engine::Resolver& resolver);

    /// Fill speed 2, TicketsAdjustmentPurchased, and the "cut in half" window.
    void ApplyX2Speed() override;
    /// Capacity factor 1.5, TicketsAdjustmentPurchased, and a window with the real capacities.
    void ApplyIncreaseCapacity() override;

    static constexpr float IncreasedCapacityFactor = 1.5f;
    /// The capacity card's line: "from {0} to {1}" with the remote ticket capacity and what the
    /// upgrade makes of it ("from 30 to 45" with the defaults).
    static std::string CapacityCardText();

private:
    void Show(const char* key, int from, int to);

    Managers::PersistentDataManager* _persistentDataManager;
    Managers::UI::IUIManager* _uiManager;
    IShopEvents* _shopEvents;
};

}  // namespace Game::Shop
