#pragma once
// The scenes of the progression: one placeholder scene per level of the catalogue (a level scene
// already registered, by the level builders, is left as it is), which ends the loading as the
// level's own start would (PlaceholderLevelStart), and the empty "BridgeScene" the player waits in
// while a level's content downloads.

#include "Game/Content/Levels/LevelCatalog.h"

namespace Game::Content::Levels {

class ProgressionScenes {
public:
    static constexpr const char* BridgeScenePath = "Scenes/BridgeScene";

    static void Register(const LevelCatalog& catalog);
    static void RegisterBridgeScene();
};

}  // namespace Game::Content::Levels
