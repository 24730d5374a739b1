#pragma once
// Saved progress of one collectible group on one level: the ids of the items picked up so far.

#include <cstdint>
#include <vector>

#include "Game/Features/Collectibles/CollectibleItemGroupIdEnum.h"

namespace Game::Features::Collectibles {

struct CollectiblesGroupData {
    CollectibleItemGroupIdEnum Id = CollectibleItemGroupIdEnum::Empty;
    std::vector<int32_t> CollectedItemIds;

    friend bool operator==(const CollectiblesGroupData&, const CollectiblesGroupData&) = default;
};

}  // namespace Game::Features::Collectibles
