#include "Game/Core/Startup/GameStartScene.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"

namespace Game::Core::Startup {

void GameStartScene::Register() {
    Engine::SceneManager::RegisterScene(Path, 0,
                                        [](Engine::Scene) { Engine::GameObject::Create("GameStart"); });
}

}  // namespace Game::Core::Startup
