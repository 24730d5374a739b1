/*
 * Sells a reward for gems at a price that rises by one with each purchase. A press compares the
 * player's gems with currentPrice; if they suffice it pays, raises rewardAction and raises the
 * price, otherwise it shakes the button and may show a message. What the reward is depends on the
 * listeners of rewardAction. Each change of currentPrice is followed by RefreshText to keep the
 * label in step.
 */
#include "Game/UI/Buttons/Others/GemButton.h"

#include <string>

#include "Game/Managers/Currency/ICurrencyManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/UI/Popups/TinyMessage/TinyMessageUtils.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "engine/Tweening/Tweens.h"

namespace Game::UI::Buttons::Others {

// The copy starts at startingPrice, not at the price the original has risen to.
GemButton::GemButton(const GemButton& other)
    : Clonable(other),
      button(other.button),
      priceText(other.priceText),
      gemIconImage(other.gemIconImage),
      startingPrice(other.startingPrice),
      showTinyMessageOnInsufficientGems(other.showTinyMessageOnInsufficientGems),
      currentPrice(other.startingPrice) {}

void GemButton::Inject(Engine::Resolver& resolver) {
    currencyManager = resolver.Resolve<Managers::Currency::ICurrencyManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    uiFrame = resolver.Resolve<Halvorn::UIFramework::UIFrame>();
    remoteConfigsManager = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
}

void GemButton::Awake() {
    // A price set before Awake is overwritten here, so SetCurrentPrice has to come later.
    currentPrice = startingPrice;
    RefreshText();
}

void GemButton::Start() {
    Listen();
    RefreshText();
}

void GemButton::OnEnable() {
    GameBehaviour::OnEnable();
    Listen();
}

// Called from both Start and OnEnable; the _listening flag keeps a single subscription, without
// which one click would pay twice.
void GemButton::Listen() {
    if (Engine::UI::Button* b = button.get(); b != nullptr && !_listening) {
        b->onClick.Subscribe(this, &GemButton::OnPressed);
        _listening = true;
    }
}

void GemButton::OnDisable() {
    if (Engine::UI::Button* b = button.get(); b != nullptr && _listening)
        b->onClick.Unsubscribe(this, &GemButton::OnPressed);
    _listening = false;
    GameBehaviour::OnDisable();
}

void GemButton::SetCurrentPrice(int price) {
    currentPrice = price;
    RefreshText();
}

void GemButton::Setup() {
    currentPrice = startingPrice;
    RefreshText();
}

void GemButton::RefreshText() {
    if (Engine::UI::Text* text = priceText.get()) text->SetText(std::to_string(currentPrice));
}

void GemButton::ToggleEnabled(bool on) {
    if (Engine::UI::Text* text = priceText.get()) text->gameObject()->SetActive(on);
    if (Engine::UI::Image* icon = gemIconImage.get()) icon->gameObject()->SetActive(on);
    SetEnabled(on);
}

void GemButton::OnDidRewardAction() {
    ++currentPrice;
    RefreshText();
}

// With a price of 3 and 3 gems, the press takes 3, raises the reward and leaves the price at 4;
// with 2 gems nothing is taken. A missing persistentDataManager counts as too few gems.
void GemButton::OnPressed() {
    const bool enough =
        persistentDataManager != nullptr && persistentDataManager->GemAmount() >= currentPrice;
    if (enough) {
        if (currencyManager != nullptr) currencyManager->AddGems(-Engine::BigInteger(currentPrice));
        rewardAction.Invoke();
        // The rise comes after the listeners, so they still see the price just paid, and a price
        // they set during the reward goes up by one as well.
        OnDidRewardAction();
        return;
    }
    if (showTinyMessageOnInsufficientGems)
        Popups::TinyMessage::TinyMessageUtils::ShowLocalizedIfEnabled(uiFrame, remoteConfigsManager,
                                                                      "Message.NoGems");
    Engine::Transform* target = button ? button->transform() : transform();
    // A running shake is finished first, so the new one does not start from a displaced position.
    if (_shake.IsActive()) _shake.Complete();
    _shake = Engine::Tweening::Tweens::ShakePosition(target, 0.75f, Engine::Vector3(30.0f, 30.0f, 0.0f), 10)
                 .SetLink(this)
                 .OnComplete([] { onFinishedShaking.Invoke(); });
}

void GemButton::OnCloned(const Engine::CloneMap& map) {
    map.Remap(button);
    map.Remap(priceText);
    map.Remap(gemIconImage);
    // The clone starts without listeners, so a press on it cannot grant the original's reward.
    rewardAction.Clear();
    _shake = {};
    _listening = false;
}

}  // namespace Game::UI::Buttons::Others
