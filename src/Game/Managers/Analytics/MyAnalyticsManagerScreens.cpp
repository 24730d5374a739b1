// The screens' analytics: skipits spent in place of a video.

#include <utility>

#include "Game/Managers/Analytics/MyAnalyticsManager.h"

namespace Game::Managers::Analytics {

// Searches the table from the top and compares whole texts, case included: "rocket" gives
// RocketRV, while "Rocket" or an empty text gives None.
MyAnalyticsManager::PlacementType MyAnalyticsManager::GetSkipitTransactionPlacement(std::string_view rvtype) {
    // The table is built at compile time and its views point at string literals, so a lookup
    // allocates nothing.
    static constexpr std::pair<std::string_view, PlacementType> kTable[] = {
        {"luckyDrop", PlacementType::LuckyDropRV},
        {"getWings", PlacementType::getWingsRV},
        {"slingshotUpgrade", PlacementType::SlingshotRV},
        {"doubleCoins", PlacementType::DistanceEarningRV},
        {"planeTickets", PlacementType::planeTicketsRV},
        {"engineUpgrade", PlacementType::EngineRV},
        {"incomeUpgrade", PlacementType::IncomeRV},
        {"getCoins", PlacementType::OfflineEarningsRV},
        {"rocket", PlacementType::RocketRV},
        {"getall", PlacementType::GetAllRV}};
    for (const auto& [name, placement] : kTable)
        if (name == rvtype) return placement;
    return PlacementType::None;
}

void MyAnalyticsManager::OnSkipitItemTransactionToCard(int amount, const std::string& rvtype) {
    // The amount keeps its sign when widened to double. A text with no placement is still
    // recorded, under None.
    OnItemTransaction(GameItemType::Skipit, static_cast<double>(amount),
                      GetSkipitTransactionPlacement(rvtype));
}

}  // namespace Game::Managers::Analytics
