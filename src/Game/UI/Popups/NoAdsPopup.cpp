/*
 * Subscribes the close button once at creation and listens to the purchase service's no-ads event
 * from opening to closing; both paths end in UI_Close.
 */
#include "Game/UI/Popups/NoAdsPopup.h"

#include "Game/Managers/IAP/IIAPManager.h"
#include "engine/Di/Resolver.h"
#include "engine/UI/Button.h"

namespace Game::UI::Popups {

void NoAdsPopup::Inject(Engine::Resolver& resolver) {
    iapManager = resolver.Resolve<Managers::IAP::IIAPManager>();
}

void NoAdsPopup::OnCloned(const Engine::CloneMap& map) {
    UIScreen::OnCloned(map);
    map.Remap(closeButton);
}

void NoAdsPopup::OnCreated() {
    if (Engine::UI::Button* button = closeButton.get())
        button->onClick.Subscribe(this, [this] { OnPressedClosePopup(); });
}

void NoAdsPopup::OnOpening() {
    if (iapManager == nullptr) return;
    // Dropping an earlier subscription first keeps a single handler per popup, even if opening
    // runs twice without a closing in between.
    iapManager->EnabledNoAds().Unsubscribe(this);
    iapManager->EnabledNoAds().Subscribe(this, [this] { UI_Close(); });
}

void NoAdsPopup::OnClosing() {
    if (iapManager != nullptr) iapManager->EnabledNoAds().Unsubscribe(this);
}

void NoAdsPopup::OnPressedClosePopup() {
    UI_Close();
}

}  // namespace Game::UI::Popups
