#pragma once
// LiveOpsPanelPreview: a developer run's "--show-panel NAME": once the level has loaded, the named
// live-operations panel opens as if its turn had come, whatever its own conditions say, so each
// panel can be looked at (and screenshotted) on demand. NAME is a queued panel's key
// ("OfflineEarnings", "LuckyDrop", "IncomeOffer", "PiggyBank", "HalloweenPanel"), "PilotShop", "Shop",
// "TicketsShop", "VIP", "Settings" or "Map" (the universes map).
// Nothing of the player's data changes until the player presses something.

#include <string>

#include "Game/Core/GameBehaviour.h"

namespace Game::Content::LiveOps {

class LiveOpsPanelPreview : public Core::GameBehaviour {
public:
    static constexpr const char* Switch = "--show-panel";
    static constexpr const char* PilotShop = "PilotShop";
    /// Real seconds after the level's loading ends.
    static constexpr float Delay = 1.0f;

    /// Adds the switch to the application runner.
    static void Register();
    /// The panel asked for in this run, or empty (not a developer run, no switch).
    static std::string Requested();
    /// Opens the panel by name now; false when the scene has none of that name.
    static bool Open(const std::string& name);

protected:
    void Start() override;

private:
    Engine::Routine OpenWhenLoadedRoutine();
};

}  // namespace Game::Content::LiveOps
