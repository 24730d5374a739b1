#include "Game/Content/Levels/LevelSceneReferences.h"

#include "engine/Core/GameObject.h"

namespace Game::Content::Levels {

LevelSceneReferences* LevelSceneReferences::FindInScene() {
    return Engine::GameObject::FindObjectOfType<LevelSceneReferences>();
}

}  // namespace Game::Content::Levels
