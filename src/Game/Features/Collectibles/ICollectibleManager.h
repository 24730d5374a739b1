#pragma once
// The collectibles' part of a flight's payout.

#include "engine/Numerics/BigInteger.h"

namespace Game::Features::Collectibles {

class ICollectibleManager {
public:
    virtual ~ICollectibleManager() = default;
    /// Coins of the items picked since the level's last set-up began.
    virtual const Engine::BigInteger& CollectedCoinAmount() const = 0;
};

}  // namespace Game::Features::Collectibles
