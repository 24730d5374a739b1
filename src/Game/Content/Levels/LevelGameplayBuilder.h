#pragma once
// LevelGameplayBuilder: what a built level needs to be played, added after the world:
//
//   GameplayHandler        the flight from set-up to payout, wired to the level's references
//   DistanceCounterLabel   follows the plane; the flight distance is measured from it
//   EventSystem            pointer events for the canvases below
//   GameplayCanvas         full-screen touch areas: steering (JoystickTouchArea) and, above it,
//                          the slingshot drag (PlaneDragTouchArea with the drag handler's group)
//   LevelCanvas            the screens the loop drives: HUD (coins, tap to fly, upgrades panel),
//                          back button, distance text, progress bar, fly text, tier caption,
//                          after-crash panel with collect, level-complete popup with continue
//
// Layout in the canvas's reference units (1080 x 1920, portrait).

namespace Game::Content::Levels {

class LevelSceneReferences;

class LevelGameplayBuilder {
public:
    static constexpr int GameplayCanvasSortingOrder = 0;
    static constexpr int LevelCanvasSortingOrder = 10;

    /// Builds the handler and the canvases of the level whose references are given.
    static void Build(LevelSceneReferences& references, int defaultPlaneTier);
};

}  // namespace Game::Content::Levels
