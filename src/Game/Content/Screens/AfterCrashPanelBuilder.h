#pragma once
// AfterCrashPanelBuilder: the three after-crash panel variants every level carries, full-screen
// over a dim on the level canvas, placed from the authored layout (names "AfterCrash*"):
//   AfterCrashPanelOffer     version 1: coins, gates, the double-coins-forever strip, collect and
//                            double (or collect x2 for owners of permanent double coins)
//   AfterCrashPanel          the standard one: plane, distance, income and bonus, the level bar,
//                            double by video and collect (the variant of an unset A/B record)
//   AfterCrashPanelMultiply  coins, the swinging arrow over its x1.2 / x1.5 / x2 scale, the
//                            multiply button and a plain collect
// The variant in use follows enabledEndPanelV2 and indexVariation of the UI A/B record (an index
// outside the list takes the first); the handler gets it and its collect button.

#include <vector>

namespace Engine {
class Transform;
}
namespace Game::Handlers {
class GameplayHandler;
}
namespace Game::UI::Others {
class AfterCrashPanel;
}

namespace Game::Content::Screens {

class AfterCrashPanelBuilder {
public:
    /// Which of count variants is used; the standard one (index 1) without the V2 panels.
    static int ChooseVariant(bool enabledEndPanelV2, int indexVariation, int count);

    /// Builds the variants under canvas, wires their buttons to handler and hands it the chosen
    /// one. Returns every variant, in list order.
    static std::vector<UI::Others::AfterCrashPanel*> Build(Handlers::GameplayHandler& handler,
                                                           Engine::Transform* canvas);
};

}  // namespace Game::Content::Screens
