#pragma once
// PlaneTicketsFirstFill: the first full load of plane tickets for a player who already had a save
// before tickets existed. The ticket counter announces that its recharge timer is about to be
// created; the gameplay handler answers with these steps, and marks the save once a level with
// tickets has been opened so the gift is given at most once.

#include "engine/Core/Routine.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Objects::Others::Seams {
class IItemTransactionReporter;
}

namespace Game::Handlers {

class PlaneTicketsFirstFill {
public:
    /// Adds the full capacity of tickets (reported at TicketInit) when the save was never opened
    /// with tickets on, the player is past the first level and no recharge timer exists yet.
    /// Returns the tickets given (0 when nothing was due).
    static int OnAboutToInitializeTimer(Managers::PersistentDataManager* data,
                                        Objects::Others::Seams::IItemTransactionReporter* analytics);
    /// Marks the save as opened with tickets on (saved), when it was not yet.
    static void MarkOpenedGame(Managers::PersistentDataManager* data);
    /// MarkOpenedGame on the next frame, after the counters of the scene have started.
    static Engine::Routine MarkOpenedGameNextFrame(Managers::PersistentDataManager* data);
};

}  // namespace Game::Handlers
