#pragma once
// UpgradesPanel: the upgrade screen's cards, one per upgrade bought with coins (slingshot, engine,
// income). Each card sells its own next level (UpgradeCard); the panel shows and hides them with
// the upgrade mode and gives the tutorial the point of a card.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/Upgrades/UpgradeType.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"

namespace Game::UI::Others {
class UpgradeCard;
}

namespace Game::UI::Panel::Upgrades {

class UpgradesPanel : public Core::GameBehaviour {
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

private:
    bool _open = false;
};

}  // namespace Game::UI::Panel::Upgrades
