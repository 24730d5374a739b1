/*
 * Holds the parts shared by the looks of the rocket buy button and switches between its two ways
 * to pay. SetBuyButtonsEnabled leads to SetBuyButtonType or DisableBuyButtons, both virtual, so a
 * derived view can change the rule and still use the two protected toggles. Each scene reference
 * may be empty, in which case that part is skipped.
 */
#include "Game/UI/Buttons/Others/BuyRocketButtonViewBase.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/UI/Buttons/Others/BuyRocketButton.h"
#include "Game/UI/Buttons/Others/GemButton.h"
#include "Game/UI/Buttons/Others/RVButton.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Game::UI::Buttons::Others {

// The controller is not copied: a copied view has none until Init is called on it.
BuyRocketButtonViewBase::BuyRocketButtonViewBase(const BuyRocketButtonViewBase& other)
    : Engine::Behaviour(other),
      canvasGroup(other.canvasGroup),
      rvButton(other.rvButton),
      gemButton(other.gemButton),
      levelText(other.levelText),
      buttonBuyText(other.buttonBuyText),
      buttonShineImage(other.buttonShineImage),
      videoStripObject(other.videoStripObject) {}

BuyRocketButton* BuyRocketButtonViewBase::Controller() const {
    return _controller.get();
}

void BuyRocketButtonViewBase::Init(BuyRocketButton* controller) {
    _controller = controller;
}

void BuyRocketButtonViewBase::SetBuyButtonsEnabled(bool on) {
    if (on)
        SetBuyButtonType();
    else
        DisableBuyButtons();
}

void BuyRocketButtonViewBase::UpdateLevelText(int level) {
    if (Engine::UI::Text* text = levelText.get()) text->SetText(BoostUpgradeButton::LevelText(level));
}

void BuyRocketButtonViewBase::UpdateBuyText(bool isLocked) {
    if (Engine::UI::Text* text = buttonBuyText.get()) text->SetText(BoostUpgradeButton::BuyText(isLocked));
}

void BuyRocketButtonViewBase::ToggleGroupInteractable(bool on) {
    if (Engine::UI::Image* shine = buttonShineImage.get()) shine->SetEnabled(on);
}

void BuyRocketButtonViewBase::ToggleVideoButton(bool on) {
    // The strip is switched before the null check, so it follows on even in a view without a video
    // button.
    if (Engine::GameObject* strip = videoStripObject.get()) strip->SetActive(on);
    RVButton* rv = rvButton.get();
    if (rv == nullptr) return;
    rv->ToggleEnabled(on);
    if (on) rv->ResetShown();
}

void BuyRocketButtonViewBase::ToggleGemButton(bool on) {
    GemButton* gem = gemButton.get();
    if (gem == nullptr) return;
    // The whole object is switched as well, because the gem button shares its place with the video
    // strip.
    gem->gameObject()->SetActive(on);
    gem->ToggleEnabled(on);
}

// Exactly one payment is up: with useGems true the video button goes off and the gem button on,
// with false the reverse.
void BuyRocketButtonViewBase::SetBuyButtonType() {
    const bool gems = Core::Config::ABConfigsHandler::gemConfig.useGems;
    ToggleVideoButton(!gems);
    ToggleGemButton(gems);
}

void BuyRocketButtonViewBase::DisableBuyButtons() {
    ToggleVideoButton(false);
    ToggleGemButton(false);
}

void BuyRocketButtonViewBase::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvasGroup);
    map.Remap(rvButton);
    map.Remap(gemButton);
    map.Remap(levelText);
    map.Remap(buttonBuyText);
    map.Remap(buttonShineImage);
    map.Remap(videoStripObject);
    map.Remap(_controller);
}

}  // namespace Game::UI::Buttons::Others
