#pragma once
// ToolsScreensBuilder: the UI frame's screens of the tutorials and the small store screens, added to
// the frame's settings at start-up:
//   "Tutorials" layer (a panel layer above the popups, below the toasts; its screens block no
//   pointer, so the player acts through a hint): the upgrade-card pointer, the slingshot hand, the
//   joystick hint;
//   "Popups": the unlock-wings offer and the remove-ads popup;
//   "SystemPopups": the purchase overlay.

#include <memory>
#include <string>

#include "engine/Math/Vector2.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Halvorn::UIFramework {
class UISettings;
}

namespace Game::Content::Tutorials {

class ToolsScreensBuilder {
public:
    static constexpr const char* TutorialsLayer = "Tutorials";

    /// Adds the screens (their templates under templatesRoot) to settings' layers.
    static void AddScreens(Halvorn::UIFramework::UISettings& settings, Engine::GameObject* templatesRoot);
    /// The purchase overlay's handler, on the managers' object (it lives as long as the game).
    static void AddHandlers(Engine::GameObject* managersRoot);
    /// A store product button on a panel, showing the product's price.
    static void AddProductButton(Engine::Transform* parent, const std::string& name, Engine::Vector2 position,
                                 const std::string& productIdSuffix, const std::string& label);
};

}  // namespace Game::Content::Tutorials
