#pragma once

namespace Game::Managers::Upgrades {

/// The five kinds of upgrades coins buy; the numbers are stored in the save game.
enum class UpgradeType : int {
    Slingshot = 0,
    Engine = 1,
    Income = 2,
    Rocket = 3,
    GoldenWings = 4,
};

}  // namespace Game::Managers::Upgrades
