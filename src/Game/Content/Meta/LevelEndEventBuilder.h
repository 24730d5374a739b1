#pragma once
// LevelEndEventBuilder: the live event's level-end panel of a level scene (sorting order 280),
// hidden until the gameplay handler shows it at an event level's finish line: the win layout
// (chest, reward rows, claim and continue buttons) and the lose layout (retry, leave). Also puts
// the event-coin icon changer on the top bar's coin icon.

namespace Game::Content::Levels {
class LevelSceneReferences;
}
namespace Game::UI::Others {
class LevelEndEventCollectables;
}

namespace Game::Content::Meta {

class LevelEndEventBuilder {
public:
    static constexpr int SortingOrder = 280;

    /// Builds the panel and hands it to the level's handler.
    static UI::Others::LevelEndEventCollectables* Build(Levels::LevelSceneReferences& references);
    /// The panel alone.
    static UI::Others::LevelEndEventCollectables* BuildPanel();
};

}  // namespace Game::Content::Meta
