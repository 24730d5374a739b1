/*
 * Shows the payment buttons only while an upgrade can be bought, and answers taps after that with
 * a message. Init stores the controller and subscribes to the unavailable button; from then on
 * CanUpgrade asks the controller each time, so no purchase state is kept here. SetBuyButtonType
 * combines that answer with the gem config and the canvas group, and runs again after a purchase
 * through OnUpgradedRocket. The click subscription and the shake tween belong to the view and end
 * in OnDestroy.
 */
#include "Game/UI/Buttons/Others/BuyRocketButtonViewV2.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/UI/Buttons/Others/BuyRocketButton.h"
#include "Game/UI/Popups/TinyMessage/TinyMessageUtils.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"

namespace Game::UI::Buttons::Others {

// The injected pointers, the click subscription and the tween are not copied; the copy needs its
// own Inject and Init.
BuyRocketButtonViewV2::BuyRocketButtonViewV2(const BuyRocketButtonViewV2& other)
    : Engine::Clonable<BuyRocketButtonViewV2, BuyRocketButtonViewBase>(other),
      Engine::IInjectable(other),
      buttonObject(other.buttonObject),
      levelTextHolder(other.levelTextHolder),
      upgradeUnavailableButton(other.upgradeUnavailableButton) {}

void BuyRocketButtonViewV2::Inject(Engine::Resolver& resolver) {
    uiFrame = resolver.Resolve<Halvorn::UIFramework::UIFrame>();
    remoteConfigsManager = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
}

// Without a controller the answer is yes, so a view not yet initialised counts as buyable.
bool BuyRocketButtonViewV2::CanUpgrade() const {
    const BuyRocketButton* controller = Controller();
    return controller == nullptr || controller->CanUpgrade();
}

void BuyRocketButtonViewV2::Init(BuyRocketButton* controller) {
    BuyRocketButtonViewBase::Init(controller);
    // A second Init changes the controller but keeps the existing subscription, so one tap gives
    // one message.
    if (_unavailableClick.active()) return;
    if (Engine::UI::Button* b = upgradeUnavailableButton.get())
        _unavailableClick = b->onClick.Subscribe([this] { OnClickUpgradeUnavailable(); });
}

void BuyRocketButtonViewV2::OnClickUpgradeUnavailable() {
    // While the upgrade can still be bought, a tap that reaches this button is ignored.
    if (CanUpgrade()) return;
    Popups::TinyMessage::TinyMessageUtils::ShowLocalizedIfEnabled(uiFrame, remoteConfigsManager,
                                                                  "Rocket.Message.FlyAgainToUpgrade");
}

void BuyRocketButtonViewV2::SetBuyButtonType() {
    const bool gems = Core::Config::ABConfigsHandler::gemConfig.useGems;
    const bool can = CanUpgrade();
    // With gems off, a purchase that turns can false disables the video button and hides the
    // holder. With gems on, the gem button stays enabled and only the hidden holder takes it away.
    ToggleVideoButton(!gems && can);
    ToggleGemButton(gems);
    const Engine::UI::CanvasGroup* group = canvasGroup.get();
    // A view without a canvas group counts as pressable.
    const bool pressable = group == nullptr || group->interactable();
    if (Engine::GameObject* holder = buttonObject.get()) holder->SetActive(pressable && can);
}

void BuyRocketButtonViewV2::DisableBuyButtons() {
    BuyRocketButtonViewBase::DisableBuyButtons();
    if (Engine::GameObject* holder = buttonObject.get()) holder->SetActive(false);
}

void BuyRocketButtonViewV2::ToggleLocked(bool isLocked) {
    if (Engine::GameObject* holder = levelTextHolder.get()) holder->SetActive(!isLocked);
}

void BuyRocketButtonViewV2::ToggleGroupInteractable(bool on) {
    BuyRocketButtonViewBase::ToggleGroupInteractable(on);
    if (Engine::GameObject* holder = buttonObject.get()) holder->SetActive(on);
}

// CanUpgrade may have changed with the purchase, so the buttons are worked out again.
void BuyRocketButtonViewV2::OnUpgradedRocket() {
    SetBuyButtonType();
}

void BuyRocketButtonViewV2::OnClickUnavailableRV() {
    // A second shake starts from where the first one began.
    if (_shake.IsActive()) _shake.Complete();
    _shake =
        Engine::Tweening::Tweens::ShakePosition(transform(), 0.75f, Engine::Vector3(30.0f, 30.0f, 0.0f), 10)
            .SetLink(this);
}

void BuyRocketButtonViewV2::OnDestroy() {
    // The click handler captures this, so it must not outlive the view.
    _unavailableClick.Reset();
    _shake.Kill();
}

void BuyRocketButtonViewV2::OnCloned(const Engine::CloneMap& map) {
    BuyRocketButtonViewBase::OnCloned(map);
    map.Remap(buttonObject);
    map.Remap(levelTextHolder);
    map.Remap(upgradeUnavailableButton);
    _unavailableClick = {};
    _shake = {};
}

}  // namespace Game::UI::Buttons::Others
