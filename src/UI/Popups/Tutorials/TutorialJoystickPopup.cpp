#include "UI/Popups/Tutorials/TutorialJoystickPopup.h"

#include "engine/Core/Input.h"

namespace UI::Popups::Tutorials {

void TutorialJoystickPopup::Update() {
    if (!isVisible || !Engine::Input::GetMouseButtonDown(0)) return;
    // Taken first: the callback may open the hint again with new properties.
    std::function<void()> onClosed = Properties ? Properties->OnClosed : nullptr;
    if (onClosed) onClosed();
    UI_Close();
}

}  // namespace UI::Popups::Tutorials
