#pragma once
// LevelCompletePopup: the short ceremony after a finish line: the level-cleared line, optionally
// the reward line, then either the continue button (whose press runs the continue action it was
// opened with) or a plain pause before the gameplay handler moves on.

#include <functional>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Popups::LevelComplete {

struct LevelCompletePopupProperties {
    std::function<void()> OnContinuePressed;
};

class LevelCompletePopup : public Engine::Behaviour {
public:
    static constexpr float RewardLineDelaySeconds = 0.5f;
    static constexpr float ContinueDelaySeconds = 0.75f;

    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> rewardText;
    Engine::Ref<Engine::UI::Button> continueButton;

    void Open(LevelCompletePopupProperties properties);
    void Close();
    bool isOpen() const { return _open; }
    /// The ceremony; ends once the continue button shows (or after the pause without it), after
    /// calling onFinished.
    Engine::Routine PlaySequence(bool showRewardText, bool showContinueButton,
                                 std::function<void()> onFinished);

private:
    void OnContinueClicked();

    LevelCompletePopupProperties _properties;
    bool _open = false;
    bool _subscribed = false;
};

}  // namespace Game::UI::Popups::LevelComplete
