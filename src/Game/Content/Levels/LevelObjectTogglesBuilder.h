#pragma once
// LevelObjectTogglesBuilder: places the switches of a level's optional object sets. A level with
// a usual and an alternative set (a city) gets a CityLevelObjectsToggleController, a level with
// side objects (a savannah) a LevelObjectsToggleController; each decides at its start which of
// its objects show.

namespace Game::Content::Levels {

class LevelSceneReferences;

class LevelObjectTogglesBuilder {
public:
    /// Adds the toggles the built level needs under its root; nothing for a level without sets.
    static void Build(LevelSceneReferences& references);
};

}  // namespace Game::Content::Levels
