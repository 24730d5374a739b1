#pragma once
// ToolsScreensBuilder: the UI frame's screens of the tutorials and the small store screens, added to
// the frame's settings at start-up:
//   "Tutorials" layer (a panel layer above the popups, below the toasts; its screens block no
//   pointer, so the player acts through a hint): the upgrade-card pointer, the slingshot hand, the
//   joystick hint;
//   "Popups": the unlock-wings offer and the remove-ads popup;
//   "SystemPopups": the purchase overlay.

#include <memory>

namespace Engine {
class GameObject;
}
namespace Halvorn::UIFramework {
class UISettings;
}

namespace Game::Content::Tutorials {

class ToolsScreensBuilder {
public:
    static constexpr const char* TutorialsLayer = "Tutorials";

    /// Adds the screens (their templates under templatesRoot) to settings' layers.
    static void AddScreens(Halvorn::UIFramework::UISettings& settings, Engine::GameObject* templatesRoot);
};

}  // namespace Game::Content::Tutorials
