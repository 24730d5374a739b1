#pragma once
// PilotOfferBuilder: the shop's wingman offer. One card with the wingman's skill and the
// GemCostButton that buys it for gems (and toggles it once owned); beside it the locked
// placeholder ("from level 3") that the shop shows instead while that gate is on.

namespace Engine::UI {
class RectTransform;
}
namespace Game::Shop {
class ShopHandler;
}

namespace Game::Content::Store {

class PilotOfferBuilder {
public:
    /// The two sections at the end of the shop's column, handed to handler.
    static void BuildSections(Engine::UI::RectTransform* content, Shop::ShopHandler& handler);
};

}  // namespace Game::Content::Store
