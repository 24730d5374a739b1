#pragma once
// GameSprites: the game's pictures, drawn in code and registered in the SpriteLibrary under
// "Game/<name>" the first time Register runs: "Coin", "CoinPile_1" to "CoinPile_4" (growing
// piles), "Gem", "Skipit", "Ticket", "Rocket", "Wings", "Tier_1" to "Tier_5", "Lock", "Needle",
// "Gauge", "Income_1" to "Income_6", "Plane", "Video", "Gear", "Home", "Shop", "Hangar",
// "Speaker", "Vibration", "Globe", "Piggy", "IncomeOffer". Each is full colour on a clear background, 128 px square.

#include <string>
#include <vector>

namespace Game::Content::Screens {

class GameSprites {
public:
    static constexpr int Size = 128;

    /// Registers every picture (again after SpriteLibrary::Clear).
    static void Register();
    /// The names Register makes, with their "Game/" prefix.
    static std::vector<std::string> Names();
};

}  // namespace Game::Content::Screens
