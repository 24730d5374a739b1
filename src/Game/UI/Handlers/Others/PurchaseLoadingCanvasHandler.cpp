/*
 * Ties the purchase overlay to the store manager's events: two of them open it and four close it.
 * Listening needs both an injected manager and an enabled component, which can come in either
 * order, so Inject and OnEnable both end in Listen. _listeningTo remembers the manager that holds
 * the subscriptions, so a repeated Listen does nothing and StopListening detaches from the right
 * one.
 */
#include "Game/UI/Handlers/Others/PurchaseLoadingCanvasHandler.h"

#include "Game/Managers/IAP/IIAPManager.h"
#include "Game/UI/SystemPopups/PurchaseLoadingOverlay.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Handlers::Others {

using SystemPopups::PurchaseLoadingOverlay;

void PurchaseLoadingCanvasHandler::Inject(Engine::Resolver& resolver) {
    iapManager = resolver.Resolve<Managers::IAP::IIAPManager>();
    uiFrame = resolver.Resolve<Halvorn::UIFramework::UIFrame>();
    // Injected after it was enabled: listen now.
    if (isActiveAndEnabled()) Listen();
}

void PurchaseLoadingCanvasHandler::OnEnable() {
    GameBehaviour::OnEnable();
    Listen();
}

void PurchaseLoadingCanvasHandler::OnDisable() {
    StopListening();
    GameBehaviour::OnDisable();
}

void PurchaseLoadingCanvasHandler::Listen() {
    // Equal pointers mean that this manager is already subscribed to, or that none has been
    // injected yet. A different one is first detached from the old.
    if (iapManager == _listeningTo) return;
    StopListening();
    if (iapManager == nullptr) return;
    _listeningTo = iapManager;
    iapManager->AboutToTryToPerformPurchase().Subscribe(this, [this] { OpenOverlay(); });
    iapManager->AboutToTryToRestorePurchases().Subscribe(this, [this] { OpenOverlay(); });
    // A success, a failure and a finished restoration all close the overlay, whatever value they
    // carry.
    iapManager->PurchaseSucceeded().Subscribe(this, [this](const std::string&) { CloseOverlay(); });
    iapManager->RestorePurchaseSucceeded().Subscribe(this, [this](const std::string&) { CloseOverlay(); });
    iapManager->PurchaseFailed().Subscribe(this, [this] { CloseOverlay(); });
    iapManager->RestorePurchaseFinished().Subscribe(
        this, [this](Platform::Store::RestoreResult) { CloseOverlay(); });
}

void PurchaseLoadingCanvasHandler::StopListening() {
    Managers::IAP::IIAPManager* iap = _listeningTo;
    _listeningTo = nullptr;
    if (iap == nullptr) return;
    // Must mirror the list in Listen: an event missed here would keep a callback that captures
    // this component.
    iap->AboutToTryToPerformPurchase().Unsubscribe(this);
    iap->AboutToTryToRestorePurchases().Unsubscribe(this);
    iap->PurchaseSucceeded().Unsubscribe(this);
    iap->RestorePurchaseSucceeded().Unsubscribe(this);
    iap->PurchaseFailed().Unsubscribe(this);
    iap->RestorePurchaseFinished().Unsubscribe(this);
}

void PurchaseLoadingCanvasHandler::OpenOverlay() {
    if (uiFrame != nullptr) uiFrame->Open<PurchaseLoadingOverlay>();
}

void PurchaseLoadingCanvasHandler::CloseOverlay() {
    if (uiFrame != nullptr) uiFrame->Close<PurchaseLoadingOverlay>();
}

}  // namespace Game::UI::Handlers::Others
