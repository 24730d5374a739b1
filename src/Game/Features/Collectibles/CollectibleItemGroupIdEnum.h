#pragma once

#include <cstdint>

namespace Game::Features::Collectibles {

/// The group a collectible item belongs to; stored in the save file as its 32-bit value.
enum class CollectibleItemGroupIdEnum : int32_t { Empty = 0, Group1 = 1, Group2 = 2 };

}  // namespace Game::Features::Collectibles
