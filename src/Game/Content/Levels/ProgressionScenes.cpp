/*
 * Registers a scene under each level's path, plus the bridge scene, each with a callback that
 * fills the scene when it loads. Paths already registered are skipped, so calling this again
 * changes nothing, and a real level scene keeps its place if it is registered first.
 */
#include "Game/Content/Levels/ProgressionScenes.h"

#include "Game/Content/Levels/PlaceholderLevelStart.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"

namespace Game::Content::Levels {

void ProgressionScenes::RegisterBridgeScene() {
    if (Engine::SceneManager::IsRegistered(BridgeScenePath)) return;
    Engine::SceneManager::RegisterScene(BridgeScenePath, -1,
                                        [](Engine::Scene) { Engine::GameObject::Create("Bridge"); });
}

void ProgressionScenes::Register(const LevelCatalog& catalog) {
    RegisterBridgeScene();
    for (const auto& level : catalog.allLevels) {
        if (Engine::SceneManager::IsRegistered(level->scenePath)) continue;
        std::string name = level->levelName;
        // The callback runs at load time, after the loop has ended, so it holds its own copy of
        // the name.
        Engine::SceneManager::RegisterScene(level->scenePath, -1, [name](Engine::Scene scene) {
            Engine::GameObject::Create("Level " + name)->AddComponent<PlaceholderLevelStart>();
            Engine::Debug::Log("[ProgressionScenes] placeholder level scene '" + scene.path() + "' loaded");
        });
    }
}

}  // namespace Game::Content::Levels
