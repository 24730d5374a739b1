/*
 * Runs the shop panel: fills its sections from configuration and save data, opens and closes it on
 * the static button events, and refreshes sections after purchases. Opening prices the coin packs
 * by the current income multiplier and hands the same amounts to the purchase manager, so label
 * and credit agree. The panel is shown and hidden through its canvas group, whose interactable
 * flag doubles as the open state. Injection has to come before OnEnable, which subscribes to the
 * services present at that moment.
 */
#include "Game/Shop/ShopHandler.h"

#include <algorithm>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/IAP/IAPProducts.h"
#include "Game/Managers/IAP/IIAPManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/Shop/IShopEvents.h"
#include "Game/Shop/ShopButtons.h"
#include "Game/UI/Buttons/Others/PurchaseIAPProductButton.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"

namespace Game::Shop {

namespace {

using Core::Config::ABConfigsHandler;
using Managers::IAP::IAPProducts;
using Managers::IAP::ProductRole;

void ShowAll(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool on) {
    for (const auto& ref : objects)
        if (Engine::GameObject* o = ref.get()) o->SetActive(on);
}

}  // namespace

void ShopHandler::Inject(Engine::Resolver& resolver) {
    iapManager = resolver.Resolve<Managers::IAP::IIAPManager>();
    shopEvents = resolver.Resolve<IShopEvents>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    upgradesManager = resolver.Resolve<Managers::Upgrades::IUpgradesManager>();
    audioManager = resolver.Resolve<Halvorn::AudioFramework::AudioManager>();
}

void ShopHandler::Start() {
    // The configuration picks one shop by index; a handler with another index switches itself off
    // here.
    if (indexShop != ABConfigsHandler::shopConfig.indexShop) SetEnabled(false);
    const auto& tickets = ABConfigsHandler::planeTicketsConfig;
    const int amounts[3] = {tickets.ticketsAmountSmall, tickets.ticketsAmountMedium,
                            tickets.ticketsAmountLarge};
    // Labels pair with small, medium and large by position. Fewer than three labels are fine, and
    // further ones keep their text.
    for (size_t i = 0; i < ticketPackLabels.size() && i < 3; ++i)
        if (Engine::UI::Text* label = ticketPackLabels[i].get()) label->SetText(std::to_string(amounts[i]));
    ShowAll(RVFreeChestObjectList, ABConfigsHandler::freeRVShopConfig.enabled);
    RefreshNoAdsSection();
    if (Engine::UI::Button* locked = levelShopUpgradeButton.get()) {
        // Removing this handler first means that a press plays the feedback once, even if it was
        // already subscribed.
        locked->onClick.Unsubscribe(this);
        locked->onClick.Subscribe(this, [this] { PlayLockedFeedback(); });
    }
    UpdateShowCharacterSection();
    if (!ABConfigsHandler::coinIAPConfig.coinIAPs)
        for (const auto& ref : coinIAPButtons)
            if (auto* b = ref.get()) b->gameObject()->SetActive(false);
    RefreshTicketUpgradeCards();
    // A closed panel may still be set to catch touches, which would block whatever lies beneath
    // it.
    if (Engine::UI::CanvasGroup* group = shopCanvasGroup.get(); group != nullptr && !IsInteractable())
        group->SetBlocksRaycasts(false);
}

void ShopHandler::OnEnable() {
    GameBehaviour::OnEnable();
    OpenShopButton::onPressed.Subscribe(this, [this](bool coins) { OnOpenRequest(coins); });
    CloseShopButton::onPressed.Subscribe(this, [this] { CloseShop(); });
    // Remembers which manager was subscribed to, so that OnDisable unsubscribes from that same one
    // even if the field has changed since.
    _iapListened = iapManager;
    if (iapManager != nullptr) {
        iapManager->EnabledNoAds().Subscribe(this, [this] { RefreshNoAdsSection(); });
        iapManager->PurchaseSucceeded().Subscribe(
            this, [this](const std::string& productId) { OnPurchaseSucceeded(productId); });
    }
    // A restore gives an upgrade back without a purchase; the service announces both.
    _shopListened = shopEvents;
    if (shopEvents != nullptr)
        shopEvents->TicketsAdjustmentPurchased().Subscribe(this, [this] { RefreshTicketUpgradeCards(); });
    ListenToPilotOffer(true);
}

void ShopHandler::OnDisable() {
    OpenShopButton::onPressed.Unsubscribe(this);
    CloseShopButton::onPressed.Unsubscribe(this);
    if (_iapListened != nullptr) {
        _iapListened->EnabledNoAds().Unsubscribe(this);
        _iapListened->PurchaseSucceeded().Unsubscribe(this);
    }
    _iapListened = nullptr;
    if (_shopListened != nullptr) _shopListened->TicketsAdjustmentPurchased().Unsubscribe(this);
    _shopListened = nullptr;
    ListenToPilotOffer(false);
    GameBehaviour::OnDisable();
}

void ShopHandler::OnOpenRequest(bool coins) {
    // Done before the index test, so the section is brought up to date even when this handler does
    // not open.
    UpdateShowCharacterSection();
    if (indexShop != ABConfigsHandler::shopConfig.indexShop) return;
    OpenShop(coins);
}

void ShopHandler::OpenShop(bool coins) {
    float multiplier = upgradesManager != nullptr ? upgradesManager->GetCurrentIncomeMultiplier() : 1.0f;
    // The last two buttons get no computed amount: with 6 buttons, indexes 0 to 3 are priced.
    // Adding 2 on the left avoids subtracting from an unsigned size, which would wrap to a huge
    // number with fewer than two buttons.
    for (size_t i = 0; i + 2 < coinIAPButtons.size() && i < coinPrices.size(); ++i) {
        auto* button = coinIAPButtons[i].get();
        if (button == nullptr) continue;
        // A multiplier of 2.5 on a base of 1000 gives 2500. Multiplying in double keeps digits
        // that a float would lose in large amounts.
        Engine::BigInteger amount(static_cast<double>(multiplier) * coinPrices[i]);
        if (Engine::UI::Text* label = button->rewardText.get())
            label->SetText(Utils::Others::Extensions::ToStringWithLetter(amount));
        // A purchase of this pack credits what the button shows now.
        if (iapManager != nullptr) iapManager->SetCoinPackQuote(button->ProductId(), amount);
    }
    if (Engine::UI::CanvasGroup* group = shopCanvasGroup.get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    // A scroll still running from an earlier open would fight the new one over the position.
    StopRoutine(_scroll);
    // Position 1 is the top of the list and 0 the bottom, where the coin packs are.
    _scroll = StartRoutine(SmoothScroll(coins ? 0.0f : 1.0f, 0.3f));
    if (shopEvents != nullptr) shopEvents->OnOpened();
    if (persistentDataManager != nullptr) {
        const auto& free = ABConfigsHandler::freeRVShopConfig;
        if (free.enabled && free.scrollEnabled && !persistentDataManager->persistentData().RVAlreadyScrolled)
            persistentDataManager->ShopScrolledToDailyRV();
    }
}

// Hides by the group rather than by deactivating the object, which would run OnDisable and drop
// the subscription that the next open press needs.
void ShopHandler::CloseShop() {
    if (Engine::UI::CanvasGroup* group = shopCanvasGroup.get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        group->SetAlpha(0.0f);
    }
    if (shopEvents != nullptr) shopEvents->OnClosed();
}

// Without a canvas group the shop counts as closed.
bool ShopHandler::IsInteractable() const {
    const Engine::UI::CanvasGroup* group = shopCanvasGroup.get();
    return group != nullptr && group->interactable();
}

void ShopHandler::RefreshNoAdsSection() {
    // Without a purchase manager nothing could be bought, so the section is hidden.
    ShowAll(noAdsSectionObjectsList, iapManager != nullptr && iapManager->ShouldShowBuyNoAdsButtons());
}

void ShopHandler::RefreshTicketUpgradeCards() {
    ShowTicketUpgradeCards(x2SpeedCard.get(), increaseCapacityCard.get(), persistentDataManager);
}

// A factor of exactly 1 stands for not bought, so a factor of 2 hides the card. Without save data
// neither card is offered, since ownership cannot be told.
void ShopHandler::ShowTicketUpgradeCards(Engine::GameObject* x2Speed, Engine::GameObject* capacity,
                                         const Managers::PersistentDataManager* data) {
    // An upgrade is offered until it has been bought once.
    if (x2Speed != nullptr)
        x2Speed->SetActive(ABConfigsHandler::x2SpeedTicketsConfig.enabled && data != nullptr &&
                           data->FillTicketsSpeed() == 1.0f);
    if (capacity != nullptr)
        capacity->SetActive(ABConfigsHandler::increaseTicketsCapacityConfig.enabled && data != nullptr &&
                            data->TicketsCapacityFactor() == 1.0f);
}

void ShopHandler::OnPurchaseSucceeded(const std::string& productId) {
    // The purchase service has credited it already; the counters follow the wallet.
    std::optional<ProductRole> role = IAPProducts::RoleOf(productId);
    // A product without a known role changes nothing here.
    if (!role) return;
    if (*role == ProductRole::X2Speed || *role == ProductRole::IncreaseTicketsCapacity)
        RefreshTicketUpgradeCards();
    // Tested separately from the upgrades, so a role that includes no-ads among other things
    // refreshes this section as well.
    if (IAPProducts::ContainsNoAds(*role)) RefreshNoAdsSection();
}

Engine::Routine ShopHandler::SmoothScroll(float target, float seconds) {
    Engine::UI::ScrollRect* scroll = shopScrollRect.get();
    if (scroll == nullptr) co_return;
    float start = scroll->verticalNormalizedPosition();
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        // The remaining share u falls from 1 to 0 and its square is taken away from 1, so the
        // scroll starts fast and settles gently. Halfway through, u is 0.5 and eased is 0.75: a
        // scroll from 1 to 0 already stands at 0.25.
        float u = 1.0f - elapsed / seconds;
        float eased = std::clamp(1.0f - u * u, 0.0f, 1.0f);
        // Fetched again each frame, because the scroll view may be destroyed while the routine
        // waits.
        if (Engine::UI::ScrollRect* s = shopScrollRect.get())
            s->SetVerticalNormalizedPosition(start + eased * (target - start));
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
    // The last step of the loop falls short of the target, so the exact value is written here.
    // This also covers a duration of 0, where the loop does not run.
    if (Engine::UI::ScrollRect* s = shopScrollRect.get()) s->SetVerticalNormalizedPosition(target);
}

void ShopHandler::OnCloned(const Engine::CloneMap& map) {
    map.Remap(shopCanvasGroup);
    map.Remap(shopScrollRect);
    // These four lists hold the same type of reference and share one loop; the lists below have
    // their own. A reference left out would keep pointing at the original shop's object.
    for (auto* list : {&noAdsSectionObjectsList, &vipSectionObjectsList, &RVFreeChestObjectList,
                       &characterSectionObjectsList})
        for (auto& ref : *list) map.Remap(ref);
    for (auto& ref : coinIAPButtons) map.Remap(ref);
    for (auto& ref : ticketPackLabels) map.Remap(ref);
    map.Remap(x2SpeedCard);
    map.Remap(increaseCapacityCard);
    map.Remap(levelShopUpgradeButton);
    map.Remap(extraHideOnUnlock);
}

}  // namespace Game::Shop
