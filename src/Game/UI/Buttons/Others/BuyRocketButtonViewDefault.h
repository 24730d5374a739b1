#pragma once
// BuyRocketButtonViewDefault: the plain look of the rocket buy button: the rocket icon, greyed
// under a lock while rockets are locked, else with its level; bought by video it fades to half
// and takes no presses until the next level load.

#include "Game/UI/Buttons/Others/BuyRocketButtonViewBase.h"
#include "engine/Math/Color.h"

namespace Game::UI::Buttons::Others {

class BuyRocketButtonViewDefault final
    : public Engine::Clonable<BuyRocketButtonViewDefault, BuyRocketButtonViewBase> {
public:
    static inline const Engine::Color ROCKET_ICON_UNLOCKED_COLOR = Engine::Color::white();

    Engine::Ref<Engine::UI::Image> lockIconImage;
    Engine::Ref<Engine::UI::Image> rocketIconImage;
    Engine::Color rocketIconLockedColor = Engine::Color(0.35f, 0.35f, 0.4f, 1.0f);

    void ToggleLocked(bool isLocked) override;
    /// The shine, and the group faded in and pressable, or at once not pressable and faded to half.
    void ToggleGroupInteractable(bool on) override;

    void OnCloned(const Engine::CloneMap& map) override;
};

}  // namespace Game::UI::Buttons::Others
