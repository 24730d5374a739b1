#pragma once
// Builds the level scene's shop from content/Store/Shop.json (its sections, their products and
// the coin packs' base amounts) and ties it to the navigation bar: the bar's shop button opens it,
// its other buttons and the shop's close button close it.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Math/Color.h"

namespace Game::Content::Levels {
class LevelSceneReferences;
}
namespace Game::Shop {
class ShopHandler;
}
namespace Game::UI::Buttons::Others {
class PurchaseIAPProductButton;
}
namespace Engine::UI {
class RectTransform;
}

namespace Game::Content::Store {

class ShopScreenBuilder {
public:
    /// Above the level screens and the navigation bar, below the windows and the banner.
    static constexpr int SortingOrder = 400;
    static constexpr const char* ContentPath = "Store/Shop";
    /// The shop's card, ink and buy-button colours, for every card of its column.
    static constexpr Engine::Color CardColor{0.97f, 0.95f, 0.9f, 1.0f};
    static constexpr Engine::Color InkColor{0.15f, 0.15f, 0.22f, 1.0f};
    static constexpr Engine::Color BuyColor{0.3f, 0.75f, 0.35f, 1.0f};

    static Shop::ShopHandler* Build(Levels::LevelSceneReferences& refs);
    /// A titled section of the shop's column, height tall.
    static Engine::UI::RectTransform* Section(Engine::UI::RectTransform* content, const std::string& name,
                                              const std::string& title, float height);
    /// One product's card (title, reward, buy button with its price), index of count in a row.
    static UI::Buttons::Others::PurchaseIAPProductButton* ProductCard(Engine::UI::RectTransform* section,
                                                                      const nlohmann::json& product,
                                                                      int index, int count);
};

}  // namespace Game::Content::Store
