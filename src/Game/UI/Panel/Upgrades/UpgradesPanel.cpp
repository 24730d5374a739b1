/*
 * Shows and hides the upgrade cards and makes room for other screens. Open activates the object
 * and redraws the cards, Close deactivates it, and _open holds which of the two ran last. The
 * shop, universe and VIP handlers go through StepAside and note in their own flag whether they
 * were the one that closed the panel, so the matching close event reopens it just in that case.
 * The universe, VIP and hangar handlers are registered with SignalHub; the shop handlers are not.
 */
#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"

#include "Game/Signals/HangarOpenRequestedSignal.h"
#include "Game/Signals/UniverseScreenVisibilityChangedSignal.h"
#include "Game/Signals/VipScreenVisibilityChangedSignal.h"
#include "Game/UI/Others/UpgradeCard.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"

namespace Game::UI::Panel::Upgrades {

void UpgradesPanel::Open() {
    _open = true;
    // Activation has to come before Refresh, which skips cards that are not active and enabled.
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

void UpgradesPanel::SubscribeToEvents() {
    // The panel is closed by deactivating its object, so it listens from its creation to its end.
    if (_subscribed) return;
    _subscribed = true;
    using Halvorn::SignalHub::SignalHub;
    SignalHub::Get<Signals::UniverseScreenVisibilityChangedSignal>().AddListener(
        this, &UpgradesPanel::OnUniverseScreenVisibilityChanged);
    SignalHub::Get<Signals::VipScreenVisibilityChangedSignal>().AddListener(
        this, &UpgradesPanel::OnVipScreenVisibilityChanged);
    SignalHub::Get<Signals::HangarOpenRequestedSignal>().AddListener(this,
                                                                     &UpgradesPanel::OnHangarOpenRequested);
}

// Does nothing: dropping the listeners while the panel is hidden would lose the signals that
// reopen it, so removal waits for OnDestroy.
void UpgradesPanel::UnsubscribeFromEvents() {}

void UpgradesPanel::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    using Halvorn::SignalHub::SignalHub;
    SignalHub::Get<Signals::UniverseScreenVisibilityChangedSignal>().RemoveListener(
        this, &UpgradesPanel::OnUniverseScreenVisibilityChanged);
    SignalHub::Get<Signals::VipScreenVisibilityChangedSignal>().RemoveListener(
        this, &UpgradesPanel::OnVipScreenVisibilityChanged);
    SignalHub::Get<Signals::HangarOpenRequestedSignal>().RemoveListener(
        this, &UpgradesPanel::OnHangarOpenRequested);
}

// The first screen to hide the panel owns its return. If the shop closes it and the VIP screen
// then appears, _open is already false, so the VIP flag stays false and hiding that screen reopens
// nothing.
bool UpgradesPanel::StepAside() {
    if (!_open) return false;
    Close();
    return true;
}

void UpgradesPanel::OnShopOpened() {
    if (StepAside()) _isHiddenByShop = true;
}

void UpgradesPanel::OnShopClosed() {
    if (_isHiddenByShop) Open();
    _isHiddenByShop = false;
}

void UpgradesPanel::OnUniverseScreenVisibilityChanged(bool shown) {
    if (shown) {
        if (StepAside()) _isHiddenByUniverseScreen = true;
        return;
    }
    if (_isHiddenByUniverseScreen) Open();
    _isHiddenByUniverseScreen = false;
}

void UpgradesPanel::OnVipScreenVisibilityChanged(bool shown) {
    if (shown) {
        if (StepAside()) _isHiddenByVIPScreen = true;
        return;
    }
    if (_isHiddenByVIPScreen) Open();
    _isHiddenByVIPScreen = false;
}

void UpgradesPanel::OnHangarOpenRequested() {
    // The result is dropped, so no flag asks for a reopening after the hangar.
    StepAside();
}

Others::UpgradeCard* UpgradesPanel::GetCard(UpgradeType type) const {
    // With two cards of one type the first in the list wins; empty references are skipped.
    for (const auto& ref : cards)
        if (Others::UpgradeCard* card = ref.get(); card != nullptr && card->upgradeType == type) return card;
    return nullptr;
}

Engine::Vector3 UpgradesPanel::GetUpgradeButtonTutorialPoint(UpgradeType type) const {
    const Others::UpgradeCard* card = GetCard(type);
    return card != nullptr ? card->transform()->position() : Engine::Vector3();
}

}  // namespace Game::UI::Panel::Upgrades
