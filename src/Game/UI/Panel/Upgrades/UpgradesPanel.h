#pragma once
// UpgradesPanel: the upgrade screen's cards, one per upgrade bought with coins (slingshot, engine,
// income). Each card sells its own next level (UpgradeCard); the panel shows and hides them with
// the upgrade mode and gives the tutorial the point of a card. It steps aside at once for the shop,
// the universes screen, the VIP screen and the hangar, and comes back after the first three.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"

namespace Game::UI::Others {
class UpgradeCard;
}

namespace Game::UI::Panel::Upgrades {

class UpgradesPanel : public Core::GameBehaviour, public Core::IEventSubscriberDeclarator {
public:
    using UpgradeType = Managers::Upgrades::UpgradeType;

    std::vector<Engine::Ref<Others::UpgradeCard>> cards;

    void Open();
    void Close();
    bool isOpen() const { return _open; }
    /// Every card redrawn from the current prices and wallet.
    void Refresh();
    /// The card of the type; null when the panel has none.
    Others::UpgradeCard* GetCard(UpgradeType type) const;
    /// The world position of the first card of the type, or zero when there is none.
    Engine::Vector3 GetUpgradeButtonTutorialPoint(UpgradeType type) const;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    /// The shop screen's opened and closed events.
    void OnShopOpened();
    void OnShopClosed();
    void OnUniverseScreenVisibilityChanged(bool shown);
    void OnVipScreenVisibilityChanged(bool shown);
    void OnHangarOpenRequested();

protected:
    void OnDestroy() override;

private:
    /// Closes a visible panel; returns whether it was visible.
    bool StepAside();

    bool _open = false;
    bool _subscribed = false;
    bool _isHiddenByShop = false;
    bool _isHiddenByUniverseScreen = false;
    bool _isHiddenByVIPScreen = false;
};

}  // namespace Game::UI::Panel::Upgrades
