#pragma once
// Builds the level scene's ticket shop: the three ticket packs and the two ticket upgrades from
// the shop's content file, the video button with its saved recharge timer and a close button. It
// opens by itself when a launch is refused for want of tickets, and from the ticket counter. The
// video button carries the skipit badge; the capacity card names the real capacities.

namespace Game::Content::Levels {
class LevelSceneReferences;
}
namespace Game::UI::Canvases {
class PlaneTicketsShopCanvas;
}
namespace Game::UI::Buttons::Others {
class PurchaseIAPProductButton;
}

namespace Game::Content::Store {

class TicketShopScreenBuilder {
public:
    /// Above the main shop, below the windows.
    static constexpr int SortingOrder = 420;
    /// The saved recharge timer of the video button.
    static constexpr const char* TimerId = "RVPlaneTicketsShopButtonTimer";

    /// The video button's skipit badge (an RVSkipitIcon over the skipit picture).
    static constexpr const char* SkipitBadgeTemplate = "UI/RVSkipitIcon";

    /// The badge template (idempotent).
    static void RegisterTemplates();
    static UI::Canvases::PlaneTicketsShopCanvas* Build(Levels::LevelSceneReferences& refs);
    /// The capacity card's reward line reads "from 30 to 45" (the real capacities), as in both shops.
    static void ShowCapacities(UI::Buttons::Others::PurchaseIAPProductButton& capacityCard);
};

}  // namespace Game::Content::Store
