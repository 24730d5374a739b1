#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"

#include "Game/UI/Others/UpgradeCard.h"
#include "engine/Core/GameObject.h"

namespace Game::UI::Panel::Upgrades {

void UpgradesPanel::Open() {
    _open = true;
    gameObject()->SetActive(true);
    Refresh();
}

void UpgradesPanel::Close() {
    _open = false;
    gameObject()->SetActive(false);
}

void UpgradesPanel::Refresh() {
    for (const auto& ref : cards)
        if (Others::UpgradeCard* card = ref.get(); card != nullptr && card->isActiveAndEnabled())
            card->UpdateCard();
}

Others::UpgradeCard* UpgradesPanel::GetCard(UpgradeType type) const {
    for (const auto& ref : cards)
        if (Others::UpgradeCard* card = ref.get(); card != nullptr && card->upgradeType == type) return card;
    return nullptr;
}

Engine::Vector3 UpgradesPanel::GetUpgradeButtonTutorialPoint(UpgradeType type) const {
    const Others::UpgradeCard* card = GetCard(type);
    return card != nullptr ? card->transform()->position() : Engine::Vector3();
}

}  // namespace Game::UI::Panel::Upgrades
