/*
 * Passes one set of level references through three builders in turn: map and chest, home-screen
 * elements, then the event's end panel.
 */
#include "Game/Content/Meta/MetaLevelBuilder.h"

#include "Game/Content/Meta/HangarSceneBuilder.h"
#include "Game/Content/Meta/LevelEndEventBuilder.h"
#include "Game/Content/Meta/UniversesMapBuilder.h"

namespace Game::Content::Meta {

void MetaLevelBuilder::Build(Levels::LevelSceneReferences& references) {
    UniversesMapBuilder::Build(references);
    HangarSceneBuilder::BuildLevelHomeElements(references);
    LevelEndEventBuilder::Build(references);
}

}  // namespace Game::Content::Meta
