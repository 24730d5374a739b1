#pragma once
// What a picked collectible reports to the manager.

#include "Game/Features/Collectibles/CollectibleItemGroupIdEnum.h"
#include "Game/Features/Collectibles/CollectibleRewardType.h"
#include "engine/Math/Vector3.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Features::Collectibles {

struct CollectiblePickInfo {
    int Id = 0;
    CollectibleItemGroupIdEnum GroupId = CollectibleItemGroupIdEnum::Empty;
    /// World position of the item.
    Engine::Vector3 Position;
    CollectibleRewardType RewardType = CollectibleRewardType::Coin;
    Engine::BigInteger RewardAmount;
};

}  // namespace Game::Features::Collectibles
