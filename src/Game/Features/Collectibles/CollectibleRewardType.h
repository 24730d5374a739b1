/*
 * Names the rewards a pick can report, none or coins.
 */
#pragma once

#include <cstdint>

namespace Game::Features::Collectibles {

enum class CollectibleRewardType : int32_t { None = 0, Coin = 1 };

}  // namespace Game::Features::Collectibles
