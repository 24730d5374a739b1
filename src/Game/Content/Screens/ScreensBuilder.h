#pragma once
// ScreensBuilder: the screen framework's settings and the screens it holds, built once at boot
// under the (inactive) templates object. Layers, bottom first:
//   "Panels"        panels under everything
//   "Popups"        the settings and language popups
//   "SystemPopups"  popups above the others
//   "Toasts"        the toast screen (a panel layer, so a toast never counts as an open popup)

#include <memory>

namespace Engine {
class GameObject;
}
namespace Halvorn::UIFramework {
class UISettings;
}

namespace Game::Content::Screens {

class ScreensBuilder {
public:
    static std::shared_ptr<Halvorn::UIFramework::UISettings> BuildUISettings(
        Engine::GameObject* templatesRoot);
};

}  // namespace Game::Content::Screens
