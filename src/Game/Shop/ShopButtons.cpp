/*
 * Turns presses on the open and close buttons into static events, and keeps a badge on the open
 * button while free chests remain. Button subscriptions follow enabling and disabling.
 */
#include "Game/Shop/ShopButtons.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "engine/Core/GameObject.h"

namespace Game::Shop {

using Core::Config::ABConfigsHandler;

void OpenShopButton::Start() {
    Engine::GameObject* badge = notification.get();
    if (badge == nullptr) return;
    badge->SetActive(false);
    const auto& config = ABConfigsHandler::freeRVShopConfig;
    auto* data = Core::DI::DiResolver::Resolve<Managers::PersistentDataManager>();
    // With maxAds 3 and 2 used, 1 remains and the badge shows; at 3 used it stays hidden.
    if (config.enabled && data != nullptr && config.maxAds - data->persistentData().RVsShopDailyCounter > 0)
        badge->SetActive(true);
}

void OpenShopButton::OnEnable() {
    GameBehaviour::OnEnable();
    // The flag keeps a repeated enable from subscribing twice, which would raise the event twice
    // for one press.
    if (Engine::UI::Button* b = button.get(); b != nullptr && !_listening) {
        b->onClick.Subscribe(this, &OpenShopButton::OnPressed);
        _listening = true;
    }
    RVsDepleted.Subscribe(this, [this] {
        if (Engine::GameObject* badge = notification.get()) badge->SetActive(false);
    });
}

void OpenShopButton::OnDisable() {
    if (Engine::UI::Button* b = button.get(); b != nullptr && _listening)
        b->onClick.Unsubscribe(this, &OpenShopButton::OnPressed);
    _listening = false;
    RVsDepleted.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void OpenShopButton::OnPressed() {
    if (coins && !ABConfigsHandler::coinIAPConfig.coinIAPs) return;
    onPressed.Invoke(coins);
}

void OpenShopButton::OnCloned(const Engine::CloneMap& map) {
    map.Remap(button);
    map.Remap(notification);
    // A clone of a listening button copies the flag as true without having subscribed itself;
    // clearing it lets its own OnEnable do so.
    _listening = false;
}

void CloseShopButton::OnEnable() {
    GameBehaviour::OnEnable();
    if (Engine::UI::Button* b = button.get(); b != nullptr && !_listening) {
        b->onClick.Subscribe(this, &CloseShopButton::OnPressed);
        _listening = true;
    }
}

void CloseShopButton::OnDisable() {
    // Clearing the flag afterwards lets the next OnEnable subscribe again.
    if (Engine::UI::Button* b = button.get(); b != nullptr && _listening)
        b->onClick.Unsubscribe(this, &CloseShopButton::OnPressed);
    _listening = false;
    GameBehaviour::OnDisable();
}

}  // namespace Game::Shop
