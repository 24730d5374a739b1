/*
 * Ties a buy button to one store product. The product id is rebuilt from the suffix on each use,
 * so the price lookup and the press go through the same mapping. The price is tried in Start and
 * again when the store reports it is ready. A press only raises onPressed with the id.
 */
#include "Game/UI/Buttons/Others/PurchaseIAPProductButton.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/IAP/IAPProducts.h"
#include "Game/Managers/IAP/IIAPManager.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Buttons::Others {

// Leaves out iapManager, _storeReady and _listening, so a copy starts without a manager or
// subscriptions and attaches in its own OnEnable.
PurchaseIAPProductButton::PurchaseIAPProductButton(const PurchaseIAPProductButton& other)
    : Clonable(other),
      productIdSuffix(other.productIdSuffix),
      button(other.button),
      priceText(other.priceText),
      rewardText(other.rewardText) {}

void PurchaseIAPProductButton::Inject(Engine::Resolver& resolver) {
    iapManager = resolver.Resolve<Managers::IAP::IIAPManager>();
}

std::string PurchaseIAPProductButton::ProductId() const {
    return Core::Config::ABConfigsHandler::ProductIdToAbProductId(
        std::string(Core::Config::ABConfigs::ProductIdsConfig::Prefix) + productIdSuffix);
}

void PurchaseIAPProductButton::Start() {
    RefreshPrice();
}

void PurchaseIAPProductButton::OnEnable() {
    GameBehaviour::OnEnable();
    if (Engine::UI::Button* b = button.get(); b != nullptr && !_listening) {
        b->onClick.Subscribe(this, &PurchaseIAPProductButton::OnPressed);
        _listening = true;
    }
    // Covers a store that becomes ready after Start. The manager must be injected before this
    // point, or no subscription is made.
    if (iapManager != nullptr)
        _storeReady = iapManager->IAPInitialized().Subscribe([this] { RefreshPrice(); });
}

void PurchaseIAPProductButton::OnDisable() {
    if (Engine::UI::Button* b = button.get(); b != nullptr && _listening)
        b->onClick.Unsubscribe(this, &PurchaseIAPProductButton::OnPressed);
    _listening = false;
    _storeReady.Reset();
    GameBehaviour::OnDisable();
}

void PurchaseIAPProductButton::RefreshPrice() {
    // Until the store is ready the label keeps its present text, and an empty price below leaves
    // it alone too.
    if (iapManager == nullptr || !iapManager->IapInitialized()) return;
    std::string price = iapManager->GetLocalizedPrice(ProductId());
    if (!price.empty()) SetPriceText(price);
}

void PurchaseIAPProductButton::SetPriceText(const std::string& text) {
    if (Engine::UI::Text* label = priceText.get()) label->SetText(text);
}

void PurchaseIAPProductButton::OnPressed() {
    std::string productId = ProductId();
    // Only the log line depends on the role; an id without a role still raises onPressed.
    if (auto role = Managers::IAP::IAPProducts::RoleOf(productId);
        role && Managers::IAP::IAPProducts::ContainsNoAds(*role))
        Engine::Debug::Log("[PublisherSdk] no-ads offer clicked: " + productId);
    onPressed.Invoke(productId);
}

void PurchaseIAPProductButton::OnCloned(const Engine::CloneMap& map) {
    map.Remap(button);
    map.Remap(priceText);
    map.Remap(rewardText);
    iapManager = nullptr;
}

}  // namespace Game::UI::Buttons::Others
