/*
 * Fetches two managers on injection and, at start, reduces their data to one flag that sets the
 * active state of every listed object.
 */
#include "Game/Features/LevelContentToggle/LevelObjectsToggleController.h"

#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::Features::LevelContentToggle {

void LevelObjectsToggleController::Inject(Engine::Resolver& resolver) {
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    remoteConfigs = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
}

void LevelObjectsToggleController::Start() {
    bool show = false;
    // If either manager is missing the flag stays false, so the objects are actively hidden.
    if (scenesManager != nullptr && remoteConfigs != nullptr) {
        auto level = scenesManager->GetActiveSceneLevelData();
        auto config = remoteConfigs->LevelContentToggleConfig();
        // The null checks come before each access, so a missing level or config also hides them.
        show = level && level->levelTheme == Data::LevelTheme::Sabana && config && config->UseSabanaSides;
    }
    for (const auto& object : sabanaSideObjects)
        if (Engine::GameObject* go = object.get()) go->SetActive(show);
}

}  // namespace Game::Features::LevelContentToggle
