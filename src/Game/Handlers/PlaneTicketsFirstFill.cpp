#include "Game/Handlers/PlaneTicketsFirstFill.h"

#include <string>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Objects/Others/Seams/IItemTransactionReporter.h"
#include "Game/UI/CurrencyCounters/PlaneTicketsCurrencyCounter.h"
#include "engine/Core/Debug.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Handlers {

using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;
using UI::CurrencyCounters::PlaneTicketsCurrencyCounter;

int PlaneTicketsFirstFill::OnAboutToInitializeTimer(
    Managers::PersistentDataManager* data, Objects::Others::Seams::IItemTransactionReporter* analytics) {
    if (data == nullptr) return 0;
    if (data->HasOpenedGameWithPlaneTicketsABOn() || data->CurrentLevelCounter() <= 0 ||
        data->HasTimer(PlaneTicketsCurrencyCounter::TIMER_KEY))
        return 0;
    const int tickets = data->GetNewMaxTickets(Core::Config::ABConfigsHandler::planeTicketsConfig.maxTickets);
    if (tickets <= 0) return 0;
    // The counter creates the key right after this; creating it here puts the gift and the key in
    // one save, so a game stopped before the next save cannot give the load a second time.
    data->InitializeTimer(PlaneTicketsCurrencyCounter::TIMER_KEY);
    data->AddPlaneTickets(Engine::BigInteger(tickets));
    Engine::Debug::Log("[Tickets] first load of " + std::to_string(tickets) + " plane tickets");
    if (analytics != nullptr)
        analytics->OnItemTransaction(GameItemType::Ticket, tickets, PlacementType::TicketInit);
    return tickets;
}

void PlaneTicketsFirstFill::MarkOpenedGame(Managers::PersistentDataManager* data) {
    if (data != nullptr && !data->HasOpenedGameWithPlaneTicketsABOn())
        data->SetOpenedGameWithPlaneTicketsABOn();
}

Engine::Routine PlaneTicketsFirstFill::MarkOpenedGameNextFrame(Managers::PersistentDataManager* data) {
    co_await Engine::NextFrame{};
    MarkOpenedGame(data);
}

}  // namespace Game::Handlers
