#pragma once
// Builds the level scene's shop from content/Store/Shop.json (its sections, their products and
// the coin packs' base amounts) and ties it to the navigation bar: the bar's shop button opens it,
// its other buttons and the shop's close button close it.

namespace Game::Content::Levels {
class LevelSceneReferences;
}
namespace Game::Shop {
class ShopHandler;
}

namespace Game::Content::Store {

class ShopScreenBuilder {
public:
    /// Above the level screens and the navigation bar, below the windows and the banner.
    static constexpr int SortingOrder = 400;
    static constexpr const char* ContentPath = "Store/Shop";

    static Shop::ShopHandler* Build(Levels::LevelSceneReferences& refs);
};

}  // namespace Game::Content::Store
