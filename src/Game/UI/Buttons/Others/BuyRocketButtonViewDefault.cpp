/*
 * Shows the lock state through the icons and the level text, and the interactable state by fading
 * the canvas group. The payment buttons are left to the base class.
 */
#include "Game/UI/Buttons/Others/BuyRocketButtonViewDefault.h"

#include "Game/Utils/Others/ExtensionsTweens.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

namespace Game::UI::Buttons::Others {

// The lock and the level text exclude each other: locked shows the lock, hides the level and tints
// the rocket, unlocked undoes all three.
void BuyRocketButtonViewDefault::ToggleLocked(bool isLocked) {
    if (Engine::UI::Image* lock = lockIconImage.get()) lock->gameObject()->SetActive(isLocked);
    if (Engine::UI::Text* text = levelText.get()) text->gameObject()->SetActive(!isLocked);
    if (Engine::UI::Image* icon = rocketIconImage.get())
        icon->SetColor(isLocked ? rocketIconLockedColor : ROCKET_ICON_UNLOCKED_COLOR);
}

void BuyRocketButtonViewDefault::ToggleGroupInteractable(bool on) {
    // The shine is switched first and does not depend on the canvas group, which may be absent.
    BuyRocketButtonViewBase::ToggleGroupInteractable(on);
    Engine::UI::CanvasGroup* group = canvasGroup.get();
    if (group == nullptr) return;
    if (on)
        Utils::Others::Extensions::FadeInAndEnableInteractable(group, 0.5f);
    else
        Utils::Others::Extensions::FadeOutAndDisableInteractable(group, 0.5f, false);
}

void BuyRocketButtonViewDefault::OnCloned(const Engine::CloneMap& map) {
    BuyRocketButtonViewBase::OnCloned(map);
    map.Remap(lockIconImage);
    map.Remap(rocketIconImage);
}

}  // namespace Game::UI::Buttons::Others
