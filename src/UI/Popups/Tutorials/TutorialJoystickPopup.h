#pragma once
// TutorialJoystickPopup: the steering hint of a flight. The next press of the primary pointer runs
// the callback it was opened with and closes it; the press still steers, since the hint blocks
// nothing.

#include <functional>

#include "Halvorn/UIFramework/UIScreen.h"

namespace UI::Popups::Tutorials {

struct TutorialJoystickPopupProperties : Halvorn::UIFramework::ScreenProperties {
    std::function<void()> OnClosed;
};

class TutorialJoystickPopup
    : public Engine::Clonable<TutorialJoystickPopup,
                              Halvorn::UIFramework::UIScreen<TutorialJoystickPopupProperties>> {
protected:
    void Update() override;
};

}  // namespace UI::Popups::Tutorials
