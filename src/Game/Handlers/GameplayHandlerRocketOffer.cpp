// GameplayHandler: the rocket upgrade offer. It slides between a shown point on the screen and a
// hidden one off it, and takes no press while it moves, so a tap cannot buy what is leaving.

#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Upgrades/IUpgradesManager.h"
#include "Game/UI/Buttons/Others/BuyRocketButton.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tweening/Ease.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/RectTransform.h"

namespace Game::Handlers {

using Managers::Upgrades::UpgradeType;

int GameplayHandler::CurrentEngineTier() const {
    return upgradesManager != nullptr ? upgradesManager->GetCurrentLevelUpgradeTier(UpgradeType::Engine)
                                      : defaultPlaneTier + 1;
}

bool GameplayHandler::ShouldShowBuyRocketButton() const {
    if (_menusHiddenForFirstLaunch && ShouldHideUiOnFirstLaunch()) return false;
    if (persistentDataManager == nullptr) return true;
    // The very first level keeps it away until the engine has grown past its first tier.
    if (persistentDataManager->CurrentLevelCounter() == 0 && CurrentEngineTier() < 2) return false;
    return !persistentDataManager->ReplayingLevelFromHangar();
}

void GameplayHandler::CheckForShowBuyRocketButton() {
    if (ShouldShowBuyRocketButton()) ToggleBuyRocketButton(true);
}

void GameplayHandler::ToggleBuyRocketButton(bool on) {
    if (_buyRocketButtonShown == on) return;
    _buyRocketButtonShown = on;
    auto* button = buyRocketButton.get();
    Engine::Transform* target = on ? buyRocketButtonShownPoint.get() : buyRocketButtonHiddenPoint.get();
    if (button == nullptr || target == nullptr) return;
    if (!on && button->IsInteractable) {
        button->ToggleInteractable(false);
        _buyRocketMadeNonInteractable = true;
    }
    button->SetButtonsEnabled(false);

    Engine::Transform* moving = button->transform();
    Engine::Tweening::Tweens::Kill(moving);
    moving->SetParent(target, true);
    namespace T = Engine::Tweening;
    T::Tweens::Scale(moving, 1.0f, BuyRocketButtonMoveSeconds).SetEase(T::Ease::OutSine).SetLink(button);
    T::Tweens::LocalRotate(moving, Engine::Vector3::zero(), BuyRocketButtonMoveSeconds)
        .SetEase(T::Ease::OutSine)
        .SetLink(button);
    // A screen rectangle settles on its point's rectangle; anything else on the point itself.
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Cast(moving);
    T::Tween move = rect != nullptr
                        ? T::Tweens::AnchorPos(rect, {0.0f, 0.0f}, BuyRocketButtonMoveSeconds)
                        : T::Tweens::LocalMove(moving, Engine::Vector3::zero(), BuyRocketButtonMoveSeconds);
    Engine::Ref<UI::Buttons::Others::BuyRocketButton> ref(button);
    move.SetEase(T::Ease::OutSine).SetLink(button).OnComplete([this, ref, on] {
        auto* arrived = ref.get();
        if (arrived == nullptr || _buyRocketButtonShown != on) return;
        if (on) arrived->SetButtonsEnabled(true);
        if (_buyRocketMadeNonInteractable) {
            _buyRocketMadeNonInteractable = false;
            arrived->ToggleInteractable(true);
        }
    });
}

}  // namespace Game::Handlers
