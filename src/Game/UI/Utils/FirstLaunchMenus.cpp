/*
 * Decides whether the menus stay hidden on the first attempt, and hides a canvas group without a
 * fade.
 */
#include "Game/UI/Utils/FirstLaunchMenus.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Utils/LiveOps/PanelState.h"
#include "engine/Tweening/Tweens.h"

namespace Game::UI::Utils {

bool FirstLaunchMenus::Hidden(const Managers::PersistentDataManager* data,
                              const Managers::RemoteConfigs::IRemoteConfigsManager* configs) {
    // With a service missing the answer is to show the menus.
    if (data == nullptr || configs == nullptr) return false;
    auto tutorials = configs->TutorialsConfig();
    return tutorials != nullptr && tutorials->HideUiOnFirstLaunch && data->IsFirstLevelAttempt();
}

void FirstLaunchMenus::HideAtOnce(Engine::UI::CanvasGroup* group) {
    if (group == nullptr) return;
    // Fades are killed first, or one still running could make the group visible again.
    Engine::Tweening::Tweens::Kill(group);
    Game::Utils::LiveOps::PanelState::SetVisible(group, false);
}

}  // namespace Game::UI::Utils
