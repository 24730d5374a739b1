/*
 * Shows and hides the ticket shop and keeps its amounts and upgrade cards current. Outside events
 * drive it: a plane reset without tickets opens it, while the close button or the opening of the
 * other shop closes it, all through Toggle. Toggle also sets the group's interactable flag, which
 * the purchase handler reads as the open state. Subscriptions last from OnEnable to OnDisable, and
 * the sources subscribed to are remembered for the removal.
 */
#include "Game/UI/Canvases/PlaneTicketsShopCanvas.h"

#include <algorithm>
#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/IAP/IAPProducts.h"
#include "Game/Managers/IAP/IIAPManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Shop/IShopEvents.h"
#include "Game/Shop/ShopHandler.h"
#include "Game/Signals/OutOfTicketsScreenVisibilityChangedSignal.h"
#include "Game/UI/Buttons/Others/ClosePlaneTicketsShopButton.h"
#include "Game/UI/Buttons/Others/RVPlaneTicketsShopButton.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Handlers/Others/Seams/IPlaneDragHandlerContext.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Canvases {

namespace {
using Buttons::Others::ClosePlaneTicketsShopButton;
using Buttons::Others::RVPlaneTicketsShopButton;
using Managers::IAP::ProductRole;

// A label that is not set is skipped, so a layout may leave out some of the amounts.
void Write(const Engine::Ref<Engine::UI::Text>& label, int amount) {
    if (Engine::UI::Text* text = label.get()) text->SetText(std::to_string(amount));
}
}  // namespace

void PlaneTicketsShopCanvas::Inject(Engine::Resolver& resolver) {
    iapManager = resolver.Resolve<Managers::IAP::IIAPManager>();
    shopEvents = resolver.Resolve<Shop::IShopEvents>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void PlaneTicketsShopCanvas::Start() {
    // The amounts are written once, here; a later change to the config does not reach the labels.
    const auto& config = Core::Config::ABConfigsHandler::planeTicketsConfig;
    Write(ticketsAmountGUISmall, config.ticketsAmountSmall);
    Write(ticketsAmountGUIMedium, config.ticketsAmountMedium);
    Write(ticketsAmountGUILarge, config.ticketsAmountLarge);
    Write(ticketsAmountGUIAds, config.ticketsAmountAds);
    RefreshIAPTicketCards();
}

void PlaneTicketsShopCanvas::OnEnable() {
    GameBehaviour::OnEnable();
    Handlers::Others::PlaneDragHandler::onResetPlane.Subscribe(this, [this] { OnResetPlane(); });
    ClosePlaneTicketsShopButton::onPressed.Subscribe(this,
                                                     [this](ClosePlaneTicketsShopButton*) { Toggle(false); });
    RVPlaneTicketsShopButton::onRVButtonRewardAction.Subscribe(
        this, [this](RVPlaneTicketsShopButton*) { OnVideoRewarded(); });
    // Remembered apart from iapManager, so OnDisable unsubscribes from the very object subscribed
    // to even if Inject has replaced the pointer since.
    _iapListened = iapManager;
    if (iapManager != nullptr)
        iapManager->PurchaseSucceeded().Subscribe(
            this, [this](const std::string& productId) { OnPurchaseSucceeded(productId); });
    _shopListened = shopEvents;
    if (shopEvents != nullptr) {
        // The two shops are not left open together: when the other one opens, this one closes.
        shopEvents->Opened().Subscribe(this, [this] { Toggle(false); });
        // Heard for a restored upgrade too, which is no purchase.
        shopEvents->TicketsAdjustmentPurchased().Subscribe(this, [this] { RefreshIAPTicketCards(); });
    }
}

void PlaneTicketsShopCanvas::OnDisable() {
    Handlers::Others::PlaneDragHandler::onResetPlane.Unsubscribe(this);
    ClosePlaneTicketsShopButton::onPressed.Unsubscribe(this);
    RVPlaneTicketsShopButton::onRVButtonRewardAction.Unsubscribe(this);
    if (_iapListened != nullptr) _iapListened->PurchaseSucceeded().Unsubscribe(this);
    if (_shopListened != nullptr) {
        _shopListened->Opened().Unsubscribe(this);
        _shopListened->TicketsAdjustmentPurchased().Unsubscribe(this);
    }
    // Cleared so that a second OnDisable does not touch the old sources; OnEnable sets both again.
    _iapListened = nullptr;
    _shopListened = nullptr;
    GameBehaviour::OnDisable();
}

void PlaneTicketsShopCanvas::OnResetPlane() {
    // Without the saved data the ticket count is unknown, so the shop stays closed.
    if (persistentDataManager == nullptr ||
        !Handlers::Others::Seams::PlaneTicketsShouldBeActiveAndHasNoPlaneTickets(*persistentDataManager))
        return;
    Toggle(true);
    RefreshIAPTicketCards();
}

void PlaneTicketsShopCanvas::Toggle(bool on) {
    // Sent before the group is looked up, so listeners hear of the change even when there is no
    // group to show.
    Halvorn::SignalHub::SignalHub::Get<Signals::OutOfTicketsScreenVisibilityChangedSignal>().Dispatch(on);
    Engine::UI::CanvasGroup* group = canvasGroup.get();
    if (group == nullptr) return;
    // A fade still running would go on raising the alpha after a close, or compete with the new
    // fade after a reopening.
    StopRoutine(_fade);
    _fade = {};
    if (on) {
        // Input is accepted from the start of the fade, not from its end, so IsInteractable is
        // already true while the shop is still faint.
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        _fade = StartRoutine(FadeIn());
    } else {
        // Closing has no fade: input and alpha are cut at once.
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        group->SetAlpha(0.0f);
    }
}

Engine::Routine PlaneTicketsShopCanvas::FadeIn() {
    float elapsed = 0.0f;
    while (elapsed < FadeInSeconds) {
        // The group is looked up anew on each pass, as it may have gone between frames. With 0.125
        // s elapsed of 0.5 s the alpha is 0.25.
        if (Engine::UI::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(elapsed / FadeInSeconds);
        co_await Engine::NextFrame{};
        // Unscaled time lets the fade advance even when the game's time scale is 0.
        elapsed += Engine::Time::unscaledDeltaTime();
    }
    // The loop writes only values below 1, so the full alpha is set here.
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1.0f);
}

bool PlaneTicketsShopCanvas::IsInteractable() const {
    const Engine::UI::CanvasGroup* group = canvasGroup.get();
    return group != nullptr && group->interactable();
}

void PlaneTicketsShopCanvas::RefreshIAPTicketCards() {
    Shop::ShopHandler::ShowTicketUpgradeCards(x2SpeedCard.get(), increaseCapacityCard.get(),
                                              persistentDataManager);
}

void PlaneTicketsShopCanvas::OnPurchaseSucceeded(const std::string& productId) {
    // The purchase service has credited it already, whichever screen was open.
    if (!IsInteractable()) return;
    std::optional<ProductRole> role = Managers::IAP::IAPProducts::RoleOf(productId);
    // An id without a role gives an empty optional, which equals neither role. Other products,
    // such as ticket packs, do not change the cards.
    if (role == ProductRole::X2Speed || role == ProductRole::IncreaseTicketsCapacity) RefreshIAPTicketCards();
}

void PlaneTicketsShopCanvas::OnVideoRewarded() {
    if (persistentDataManager == nullptr) return;
    // The same config field fills the label in Start, so the reward follows the config even if it
    // changes after the label was written.
    persistentDataManager->AddPlaneTickets(
        Engine::BigInteger(Core::Config::ABConfigsHandler::planeTicketsConfig.ticketsAmountAds));
}

void PlaneTicketsShopCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvasGroup);
    map.Remap(ticketsAmountGUISmall);
    map.Remap(ticketsAmountGUIMedium);
    map.Remap(ticketsAmountGUILarge);
    map.Remap(ticketsAmountGUIAds);
    map.Remap(x2SpeedCard);
    map.Remap(increaseCapacityCard);
}

}  // namespace Game::UI::Canvases
