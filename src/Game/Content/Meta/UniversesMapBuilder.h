#pragma once
// UniversesMapBuilder: the universes map and the chest window of a level scene, and the
// templates they make things from:
//   UniversesCanvas   (sorting order 200) the pages, the marker line, the title and the back
//                     button, hidden until opened
//   ChestReward       (sorting order 260) the chest window with its rows and claim button
//   on the upgrade screen (under the gameplay handler's HUD, so it hides in flight): the map
//   button showing the active level's window, and the globe button to "LevelSelect"
// Templates: "UI/UniversesPage", "UI/LevelWindow" (layout 0), "UI/LevelWindow2" (layout 1),
// "UI/UniverseMarker", "UI/ChestRewardBubble", "UI/LevelUnlockBurst".

namespace Game::Content::Levels {
class LevelSceneReferences;
}
namespace Game::UI::Canvases {
class UniversesCanvas;
}
namespace Game::UI::Others {
class ChestRewardController;
}

namespace Game::Content::Meta {

class UniversesMapBuilder {
public:
    static constexpr int MapSortingOrder = 200;
    static constexpr int ChestSortingOrder = 260;
    static constexpr const char* PageTemplate = "UI/UniversesPage";
    static constexpr const char* WindowTemplate = "UI/LevelWindow";
    static constexpr const char* WindowTemplate2 = "UI/LevelWindow2";
    static constexpr const char* MarkerTemplate = "UI/UniverseMarker";
    static constexpr const char* BubbleTemplate = "UI/ChestRewardBubble";
    static constexpr const char* UnlockBurstTemplate = "UI/LevelUnlockBurst";

    /// Registers the templates (idempotent).
    static void RegisterTemplates();
    /// Builds the map, the chest and the upgrade screen's two buttons into the active level
    /// scene and hands them to its handler.
    static void Build(Levels::LevelSceneReferences& references);
    /// The map canvas alone, hidden (its pages are made when it starts).
    static UI::Canvases::UniversesCanvas* BuildMap();
    /// The chest window alone, closed.
    static UI::Others::ChestRewardController* BuildChest();
};

}  // namespace Game::Content::Meta
