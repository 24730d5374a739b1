#pragma once
// PickupTemplates: the templates of the level's gameplay pieces that the gameplay code creates
// while a level runs: the flag pole planted at the end of a flight ("FlagPole") and the pieces
// the level files place (coins, rings, coin groups, gates, collectibles).

namespace Game::Content::Pickups {

class PickupTemplates {
public:
    static constexpr const char* kFlagPole = "FlagPole";

    /// Registers every template; returns how many. Safe to call again (re-registers).
    static int RegisterAll();
};

}  // namespace Game::Content::Pickups
