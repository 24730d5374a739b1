/*
 * Runs the registrations of layers, templates and scenes in a fixed order, then logs how many
 * planes, pickups and levels were registered.
 */
#include "Game/Content/GameContent.h"

#include "Game/Content/Levels/CharacterTestScene.h"
#include "Game/Content/Levels/GameplayTemplates.h"
#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelScenes.h"
#include "Game/Content/Pickups/PickupTemplates.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "engine/Core/Debug.h"

namespace Game::Content {

void GameContent::Register() {
    Levels::LevelSceneBuilder::EnsureProjectLayers();
    Levels::GameplayTemplates::RegisterAll();
    // The counts are used only in the log line, so a count of zero does not stop the steps that
    // follow.
    int planes = Planes::PlaneTemplates::RegisterAll();
    int pickups = Pickups::PickupTemplates::RegisterAll();
    int levels = Levels::LevelScenes::RegisterAll();
    // Returns no count here, so the level total in the log leaves this scene out.
    Levels::CharacterTestScene::Register();
    Engine::Debug::Log("[Content] " + std::to_string(planes) + " plane templates, " +
                       std::to_string(pickups) + " pickup templates and " + std::to_string(levels) +
                       " level scenes registered");
}

}  // namespace Game::Content
