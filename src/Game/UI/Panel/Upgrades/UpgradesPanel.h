#pragma once
// UpgradesPanel: the upgrade screen's buy buttons, one per upgrade bought with coins (slingshot,
// engine, income). Each shows its level and the next price; a press pays the price from the coin
// wallet and raises the level for the active level (the save game announces the change, so an
// engine or slingshot tier crossing plays its show). A price the wallet does not cover, or one
// that cannot be computed, leaves the button shown but unpressable.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Analytics {
class MyAnalyticsManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}

namespace Game::UI::Panel::Upgrades {

class UpgradesPanel : public Core::GameBehaviour, public Engine::IInjectable {
public:
    using UpgradeType = Managers::Upgrades::UpgradeType;

    struct BuyButton {
        UpgradeType type = UpgradeType::Engine;
        Engine::Ref<Engine::UI::Button> button;
        Engine::Ref<Engine::UI::Text> label;
    };
    std::vector<BuyButton> buyButtons;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::Analytics::MyAnalyticsManager* myAnalyticsManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    void Open();
    void Close();
    bool isOpen() const { return _open; }
    /// Buys one level of the type when the wallet covers its price; false otherwise.
    bool TryBuy(UpgradeType type);
    /// Labels and pressability from the current prices and wallet.
    void Refresh();
    /// Buttons locked (a tier show is playing).
    void SetLocked(bool locked);

protected:
    void Start() override;

private:
    void SubscribeServices();

    bool _open = false;
    bool _locked = false;
    bool _subscribed = false;
};

}  // namespace Game::UI::Panel::Upgrades
