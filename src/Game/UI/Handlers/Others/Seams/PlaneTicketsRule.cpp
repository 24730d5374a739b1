/*
 * Decides from the saved progress and the ticket configuration whether flights cost tickets, and
 * whether the player has run out of them.
 */
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/UI/Handlers/Others/Seams/IPlaneDragHandlerContext.h"

namespace Game::UI::Handlers::Others::Seams {

bool PlaneTicketsShouldBeActive(const Managers::PersistentDataManager& data) {
    // The comparison is strict: with minLevelReceive 5, level counter 5 gives false and 6 gives
    // true.
    return data.CurrentLevelCounter() > Core::Config::ABConfigsHandler::planeTicketsConfig.minLevelReceive &&
           !data.ReplayingLevelFromHangar() && !data.IsEvent();
}

bool PlaneTicketsShouldBeActiveAndHasNoPlaneTickets(const Managers::PersistentDataManager& data) {
    return PlaneTicketsShouldBeActive(data) && data.PlaneTicketsAmount() <= Engine::BigInteger(0);
}

}  // namespace Game::UI::Handlers::Others::Seams
