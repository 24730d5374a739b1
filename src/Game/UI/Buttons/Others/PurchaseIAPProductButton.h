#pragma once
// PurchaseIAPProductButton: the button of one store product. It shows the store's localised price
// once the store is ready and, when pressed, asks the purchase service for its product (the
// built-in id of its suffix, mapped through the A/B record). The purchase service credits the
// product; the button only asks.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

namespace Game::Managers::IAP {
class IIAPManager;
}

namespace Game::UI::Buttons::Others {

class PurchaseIAPProductButton : public Engine::Clonable<PurchaseIAPProductButton, Core::GameBehaviour>,
                                 public Engine::IInjectable {
public:
    /// A product button was pressed (the product id to buy).
    static inline Engine::Event<const std::string&> onPressed;

    std::string productIdSuffix;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> priceText;
    Engine::Ref<Engine::UI::Text> rewardText;
    Managers::IAP::IIAPManager* iapManager = nullptr;

    PurchaseIAPProductButton() = default;
    PurchaseIAPProductButton(const PurchaseIAPProductButton& other);

    void Inject(Engine::Resolver& resolver) override;
    /// "io.dravel.plane." + suffix, mapped through ProductIdToAbProductId.
    std::string ProductId() const;
    void SetPriceText(const std::string& text);
    /// The press: reports a no-ads click to the SDK for a no-ads product, then raises onPressed.
    void OnPressed();
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshPrice();

    Engine::Subscription _storeReady;
    bool _listening = false;
};

}  // namespace Game::UI::Buttons::Others
