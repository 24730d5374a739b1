#pragma once
// The debug menu's command buttons; each press raises its class's onPressed:
//   DebugMenuGetCoinsButton  DeveloperCommands adds the largest double's worth of coins
//   DebugMenuCloseButton     the debug menu closes
//   ToggleTimescaleButton    DeveloperCommands switches the time scale between 1 and 10
//   FinishLevelButton        the gameplay handler counts the finish line as reached
// SecretLevelSelectButton's press does nothing; the menu opens on its onPressedRequiredTimes,
// which the game's page of the SDK debug menu raises.

#include "Game/UI/Buttons/Others/PressEventButton.h"

namespace Game::UI::Buttons::Others {

class DebugMenuGetCoinsButton : public PressEventButton<DebugMenuGetCoinsButton> {};
class DebugMenuCloseButton : public PressEventButton<DebugMenuCloseButton> {};
class ToggleTimescaleButton : public PressEventButton<ToggleTimescaleButton> {};
class FinishLevelButton : public PressEventButton<FinishLevelButton> {};

class SecretLevelSelectButton : public Engine::Clonable<SecretLevelSelectButton, Core::GameBehaviour> {
public:
    static inline Engine::Event<> onPressedRequiredTimes;

    int quickPressAmounts = 0;

    void OnPressed() {}
    void ResetQuickPressAmounts() { quickPressAmounts = 0; }
};

}  // namespace Game::UI::Buttons::Others
