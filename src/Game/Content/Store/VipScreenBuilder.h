#pragma once
// Builds the level scene's VIP screen: the controller with its offer (the three subscriptions) for
// players who are not VIP, the daily-reward menu for VIP players, and the floating VIP button of
// the home screen that opens it.

namespace Game::Content::Levels {
class LevelSceneReferences;
}
namespace Game::Shop {
class VIPController;
}

namespace Game::Content::Store {

class VipScreenBuilder {
public:
    /// Above the shops, below the windows.
    static constexpr int SortingOrder = 440;
    /// The floating button sits with the home screen's buttons.
    static constexpr int FloatingSortingOrder = 120;

    static Shop::VIPController* Build(Levels::LevelSceneReferences& refs);
};

}  // namespace Game::Content::Store
