/*
 * Hands a level's optional object sets from its references to controllers on one child object. The
 * sets are read at the moment of the call, so they have to be filled beforehand.
 */
#include "Game/Content/Levels/LevelObjectTogglesBuilder.h"

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Features/LevelContentToggle/LevelObjectsToggleController.h"
#include "Game/Features/LevelOrder/CityLevelObjectsToggleController.h"
#include "engine/Core/GameObject.h"

namespace Game::Content::Levels {

void LevelObjectTogglesBuilder::Build(LevelSceneReferences& references) {
    // One filled set is enough; the controller then receives the other one empty.
    const bool citySets = !references.usualObjects.empty() || !references.alternativeObjects.empty();
    const bool sides = !references.sabanaSideObjects.empty();
    if (!citySets && !sides) return;
    // Both controllers share this object when a level has city sets and side objects.
    Engine::GameObject* toggles = Engine::GameObject::Create("LevelObjectToggles", references.transform());
    if (citySets) {
        auto* city = toggles->AddComponent<Features::LevelOrder::CityLevelObjectsToggleController>();
        city->usualObjects = references.usualObjects;
        city->alternativeObjects = references.alternativeObjects;
    }
    if (sides) {
        auto* controller =
            toggles->AddComponent<Features::LevelContentToggle::LevelObjectsToggleController>();
        controller->sabanaSideObjects = references.sabanaSideObjects;
    }
}

}  // namespace Game::Content::Levels
