#pragma once
// NoAdsPopup: offers the no-ads product (its product button buys through the purchase service) and
// closes itself as soon as no ads is switched on while it is open, however that happens (a
// purchase, a restoration).

#include "Halvorn/UIFramework/UIScreen.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Button;
}
namespace Game::Managers::IAP {
class IIAPManager;
}

namespace Game::UI::Popups {

struct NoAdsPopupProperties : Halvorn::UIFramework::ScreenProperties {};

class NoAdsPopup : public Engine::Clonable<NoAdsPopup, Halvorn::UIFramework::UIScreen<NoAdsPopupProperties>>,
                   public Engine::IInjectable {
public:
    Managers::IAP::IIAPManager* iapManager = nullptr;
    Engine::Ref<Engine::UI::Button> closeButton;

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;
    /// The close button.
    void OnPressedClosePopup();

protected:
    void OnCreated() override;
    void OnOpening() override;
    void OnClosing() override;
};

}  // namespace Game::UI::Popups
