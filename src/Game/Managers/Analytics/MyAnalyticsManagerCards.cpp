// The upgrade cards' analytics: the item and placement of each card purchase, and skipits spent
// for a rewarded video.

#include "Game/Managers/Analytics/MyAnalyticsManager.h"

namespace Game::Managers::Analytics {

using Others::Others::GameItemType;
using Others::Others::PlacementType;
using Upgrades::UpgradeType;

// A type without a case of its own, Slingshot among them, is recorded as the Slingshot item.
// GetUpgradeTransactionPlacement treats an unknown type differently, so a new upgrade type needs a
// case in both.
MyAnalyticsManager::GameItemType MyAnalyticsManager::GetUpgradeTransactionType(UpgradeType type) {
    switch (type) {
        case UpgradeType::Engine:
            return GameItemType::Engine;
        case UpgradeType::Income:
            return GameItemType::Income;
        case UpgradeType::Rocket:
            return GameItemType::Rocket;
        default:
            return GameItemType::Slingshot;
    }
}

// The answer is found in two steps: the upgrade type picks a row of three placements, then the buy
// type picks one of them. Engine with RV gives EngineRV, and Engine with COIN gives plain Engine.
MyAnalyticsManager::PlacementType MyAnalyticsManager::GetUpgradeTransactionPlacement(UpgradeType type,
                                                                                     BuyType buyType) {
    struct Row {
        PlacementType coin, rv, gem;
    };
    Row row;
    switch (type) {
        case UpgradeType::Slingshot:
            row = {PlacementType::Slingshot, PlacementType::SlingshotRV, PlacementType::SlingshotGem};
            break;
        case UpgradeType::Engine:
            row = {PlacementType::Engine, PlacementType::EngineRV, PlacementType::EngineGem};
            break;
        case UpgradeType::Income:
            row = {PlacementType::Income, PlacementType::IncomeRV, PlacementType::IncomeGem};
            break;
        case UpgradeType::Rocket:
            row = {PlacementType::Rocket, PlacementType::RocketRV, PlacementType::RocketGem};
            break;
        default:
            // Returning here also keeps the second switch from reading a row that was never
            // filled.
            return PlacementType::ShopGemRV;
    }
    switch (buyType) {
        case BuyType::RV:
            return row.rv;
        case BuyType::GEM:
            return row.gem;
        // COIN has no case of its own: what is neither RV nor GEM counts as a coin purchase.
        default:
            return row.coin;
    }
}

MyAnalyticsManager::PlacementType MyAnalyticsManager::GetSkipitTransactionPlacement(
    const std::string& rvtype) {
    // Built once, on the first call. The texts are matched exactly, case included, so "getall" is
    // found and "getAll" is not.
    static const std::pair<const char*, PlacementType> table[] = {
        {"luckyDrop", PlacementType::LuckyDropRV},
        {"getWings", PlacementType::getWingsRV},
        {"slingshotUpgrade", PlacementType::SlingshotRV},
        {"doubleCoins", PlacementType::DistanceEarningRV},
        {"planeTickets", PlacementType::planeTicketsRV},
        {"engineUpgrade", PlacementType::EngineRV},
        {"incomeUpgrade", PlacementType::IncomeRV},
        {"getCoins", PlacementType::OfflineEarningsRV},
        {"rocket", PlacementType::RocketRV},
        {"getall", PlacementType::GetAllRV},
    };
    for (const auto& [text, placement] : table)
        if (rvtype == text) return placement;
    return PlacementType::None;
}

// Records one unit of the card's item; Rocket bought with GEM becomes item Rocket, amount 1,
// placement RocketGem. What was paid is not part of this record.
void MyAnalyticsManager::OnCardItemTransaction(UpgradeType type, BuyType buyType) {
    OnItemTransaction(GetUpgradeTransactionType(type), 1.0, GetUpgradeTransactionPlacement(type, buyType));
}

// The amount is passed on as given, with no sign or rounding applied here. The buy type is fixed
// to COIN, so spending on Income is placed under Income.
void MyAnalyticsManager::OnCoinItemTransactionToCard(double amount, UpgradeType type) {
    OnItemTransaction(GameItemType::Coin, amount, GetUpgradeTransactionPlacement(type, BuyType::COIN));
}

void MyAnalyticsManager::OnGemItemTransactionToCard(double amount, UpgradeType type) {
    OnItemTransaction(GameItemType::Gem, amount, GetUpgradeTransactionPlacement(type, BuyType::COIN));
}

void MyAnalyticsManager::OnSkipitItemTransactionToCard(int amount, const std::string& rvtype) {
    OnItemTransaction(GameItemType::Skipit, amount, GetSkipitTransactionPlacement(rvtype));
}

}  // namespace Game::Managers::Analytics
