#pragma once

#include <cstdint>

namespace Game::Managers::Upgrades {

enum class UpgradeType : int32_t { Slingshot = 0, Engine = 1, Income = 2, Rocket = 3, GoldenWings = 4 };

}  // namespace Game::Managers::Upgrades
