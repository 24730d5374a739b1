#pragma once
// Builds the level scene's ticket shop: the three ticket packs and the two ticket upgrades from
// the shop's content file, the video button with its saved recharge timer and a close button. It
// opens by itself when a launch is refused for want of tickets, and from the ticket counter.

namespace Game::Content::Levels {
class LevelSceneReferences;
}
namespace Game::UI::Canvases {
class PlaneTicketsShopCanvas;
}

namespace Game::Content::Store {

class TicketShopScreenBuilder {
public:
    /// Above the main shop, below the windows.
    static constexpr int SortingOrder = 420;
    /// The saved recharge timer of the video button.
    static constexpr const char* TimerId = "RVPlaneTicketsShopButtonTimer";

    static UI::Canvases::PlaneTicketsShopCanvas* Build(Levels::LevelSceneReferences& refs);
};

}  // namespace Game::Content::Store
