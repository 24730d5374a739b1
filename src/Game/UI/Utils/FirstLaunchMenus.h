#pragma once
// FirstLaunchMenus: the rule that keeps a new player's very first upgrade screen clean. With the
// tutorials' HideUiOnFirstLaunch, the first level attempt of the game shows tap to fly alone, so the
// menus that frame the upgrade screen (the top bar with its buttons, the navigation bar) stay hidden
// until the next attempt, as the gameplay handler keeps its own panels hidden.

namespace Engine::UI {
class CanvasGroup;
}
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}

namespace Game::UI::Utils {

class FirstLaunchMenus {
public:
    /// A first level attempt (level counter 0, no launch yet) with HideUiOnFirstLaunch; false when
    /// either service is missing.
    static bool Hidden(const Managers::PersistentDataManager* data,
                       const Managers::RemoteConfigs::IRemoteConfigsManager* configs);
    /// Stops the group's fades and hides it at once, taking no input.
    static void HideAtOnce(Engine::UI::CanvasGroup* group);
};

}  // namespace Game::UI::Utils
