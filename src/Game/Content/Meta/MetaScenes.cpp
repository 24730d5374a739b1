/*
 * Ties two scene names to callbacks. Registering builds nothing; a scene's objects are made when
 * its callback runs, and the log line follows only once Build has returned.
 */
#include "Game/Content/Meta/MetaScenes.h"

#include "Game/Content/Meta/HangarSceneBuilder.h"
#include "Game/Content/Meta/LevelSelectSceneBuilder.h"
#include "engine/Core/Debug.h"
#include "engine/Core/SceneManager.h"

namespace Game::Content::Meta {

void MetaScenes::Register() {
    Engine::SceneManager::RegisterScene(LevelSelectSceneBuilder::SceneName, -1, [](Engine::Scene) {
        LevelSelectSceneBuilder::Build();
        Engine::Debug::Log("[LevelSelect] scene built");
    });
    Engine::SceneManager::RegisterScene(HangarSceneBuilder::SceneName, -1, [](Engine::Scene) {
        HangarSceneBuilder::Build();
        Engine::Debug::Log("[Hangar] scene built");
    });
}

}  // namespace Game::Content::Meta
