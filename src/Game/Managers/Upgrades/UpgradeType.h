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

/// The type's name as logs, funnels and save keys spell it; "?" for a number outside the five.
constexpr const char* UpgradeTypeName(UpgradeType type) {
    switch (type) {
        case UpgradeType::Slingshot:
            return "Slingshot";
        case UpgradeType::Engine:
            return "Engine";
        case UpgradeType::Income:
            return "Income";
        case UpgradeType::Rocket:
            return "Rocket";
        case UpgradeType::GoldenWings:
            return "GoldenWings";
    }
    return "?";
}

}  // namespace Game::Managers::Upgrades
