#pragma once
// Where a pickup reports the currency it gave: the game's analytics sink answers it (its item
// transactions), resolved from the container; without one nothing is reported.

#include "Game/Others/Others/GameItemType.h"
#include "Game/Others/Others/PlacementType.h"

namespace Game::Objects::Others::Seams {

class IItemTransactionReporter {
public:
    virtual ~IItemTransactionReporter() = default;
    /// amount positive for currency gained.
    virtual void OnItemTransaction(Game::Others::Others::GameItemType item, double amount,
                                   Game::Others::Others::PlacementType placement) = 0;
};

}  // namespace Game::Objects::Others::Seams
