#pragma once
// PromotionOfferBuilder: the partner promotion's card in the shop. It shows the reward (coins and
// tickets, from the remote record) and a button that opens the promotion's own screens in the
// publisher SDK; the shop closes first so the chest that hands out the reward is in view. Once
// claimed the card reads "Claimed" and the button is gone.

namespace Engine::UI {
class RectTransform;
}
namespace Game::Others::Others {
class PartnerPromotionExtraReward;
}

namespace Game::Content::Store {

class PromotionOfferBuilder {
public:
    /// The section at the end of the shop's column.
    static Others::Others::PartnerPromotionExtraReward* BuildSection(Engine::UI::RectTransform* content);
};

}  // namespace Game::Content::Store
