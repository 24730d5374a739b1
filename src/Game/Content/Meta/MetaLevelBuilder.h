#pragma once
// MetaLevelBuilder: what the screens between flights add to every level scene: the universes map
// and chest (UniversesMapBuilder), the hangar's home-screen elements (HangarSceneBuilder) and the
// live event's level-end panel (LevelEndEventBuilder).

namespace Game::Content::Levels {
class LevelSceneReferences;
}

namespace Game::Content::Meta {

class MetaLevelBuilder {
public:
    static void Build(Levels::LevelSceneReferences& references);
};

}  // namespace Game::Content::Meta
