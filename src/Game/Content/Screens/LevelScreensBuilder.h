#pragma once
// LevelScreensBuilder: the screens every level scene carries around the flight, on one overlay
// canvas "LevelScreens" (sorting order 100), placed from the authored layout:
//   TopBar          TopBarCanvas: the coin counter, the gem or skipit counter (one of the two
//                   shows), the ticket counter with its countdown and the settings button;
//                   TopBarABHandler with the default strip (v0) and the pill layout (v1)
//   NavigationBar   NavigationController with shop, home and hangar; NavigationBarABHandler
//                   with two variants (icons, icons with labels)
//   LikeUs          the rate prompt (LikeUsCanvas, a canvas of its own, hidden)
// The parts are reachable through the level's LevelSceneReferences.

namespace Game::Content::Levels {
class LevelSceneReferences;
}

namespace Game::Content::Screens {

class LevelScreensBuilder {
public:
    static constexpr int SortingOrder = 100;

    static void Build(Levels::LevelSceneReferences& references);
};

}  // namespace Game::Content::Screens
