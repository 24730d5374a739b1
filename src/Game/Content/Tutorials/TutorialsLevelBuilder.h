#pragma once
// TutorialsLevelBuilder: the tutorial and offer pieces of a built level, over the gameplay
// handler's interface:
//   TutorialController   the first flights (its guides on a canvas of their own) and the spotlight
//   UpgradesTutorial     the pointer at an affordable upgrade card
//   double coins         the offer strip on the after-crash panel and its purchase canvas

namespace Game::Content::Levels {
class LevelSceneReferences;
}

namespace Game::Content::Tutorials {

class TutorialsLevelBuilder {
public:
    static constexpr int GuidesSortingOrder = 1500;
    /// The spotlight's overlay; the spotlighted object goes one above it.
    static constexpr int SpotlightSortingOrder = 2000;
    static constexpr int DoubleCoinsSortingOrder = 400;

    static void Build(Levels::LevelSceneReferences& references);
};

}  // namespace Game::Content::Tutorials
