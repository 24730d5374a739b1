#include "Game/Content/Meta/MetaScenes.h"

#include "Game/Content/Meta/LevelSelectSceneBuilder.h"
#include "engine/Core/Debug.h"
#include "engine/Core/SceneManager.h"

namespace Game::Content::Meta {

void MetaScenes::Register() {
    Engine::SceneManager::RegisterScene(LevelSelectSceneBuilder::SceneName, -1, [](Engine::Scene) {
        LevelSelectSceneBuilder::Build();
        Engine::Debug::Log("[LevelSelect] scene built");
    });
}

}  // namespace Game::Content::Meta
