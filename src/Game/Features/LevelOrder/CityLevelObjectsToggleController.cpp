/*
 * Turns one configuration flag into opposite active states for two object lists, using the manager
 * fetched on injection.
 */
#include "Game/Features/LevelOrder/CityLevelObjectsToggleController.h"

#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"

namespace Game::Features::LevelOrder {

void CityLevelObjectsToggleController::Inject(Engine::Resolver& resolver) {
    remoteConfigsManager = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
}

void CityLevelObjectsToggleController::Start() {
    // Without a manager or config the flag is false, so the usual objects are shown. Empty
    // references in either list are skipped.
    auto config = remoteConfigsManager != nullptr ? remoteConfigsManager->LevelOrderConfig() : nullptr;
    const bool alternative = config && config->UseAlternativeCityLevel;
    for (const auto& object : alternativeObjects)
        if (Engine::GameObject* go = object.get()) go->SetActive(alternative);
    for (const auto& object : usualObjects)
        if (Engine::GameObject* go = object.get()) go->SetActive(!alternative);
}

}  // namespace Game::Features::LevelOrder
