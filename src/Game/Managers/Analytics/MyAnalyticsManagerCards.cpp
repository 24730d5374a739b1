// The upgrade cards' analytics: purchases on a card and the refused presses.

#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Utils/Others/Utils.h"

namespace Game::Managers::Analytics {

namespace {

using Upgrades::UpgradeType;

MyAnalyticsManager::PlacementType CardPlacement(UpgradeType type) {
    switch (type) {
        case UpgradeType::Slingshot:
            return MyAnalyticsManager::PlacementType::Slingshot;
        case UpgradeType::Income:
            return MyAnalyticsManager::PlacementType::Income;
        default:
            return MyAnalyticsManager::PlacementType::Engine;
    }
}

MyAnalyticsManager::GameItemType CardItem(UpgradeType type) {
    switch (type) {
        case UpgradeType::Slingshot:
            return MyAnalyticsManager::GameItemType::Slingshot;
        case UpgradeType::Income:
            return MyAnalyticsManager::GameItemType::Income;
        default:
            return MyAnalyticsManager::GameItemType::Engine;
    }
}

}  // namespace

void MyAnalyticsManager::LogNotEnoughCoins() {
    Utils::Others::Utils::SendCustomEvent("not_enough_coins", nlohmann::json::object());
}

void MyAnalyticsManager::OnCardItemTransaction(UpgradeType type, BuyType) {
    OnItemTransaction(CardItem(type), 1.0, CardPlacement(type));
}

void MyAnalyticsManager::OnCoinItemTransactionToCard(double amount, UpgradeType type) {
    OnItemTransaction(GameItemType::Coin, amount, CardPlacement(type));
}

void MyAnalyticsManager::OnGemItemTransactionToCard(double amount, UpgradeType type) {
    OnItemTransaction(GameItemType::Gem, amount, CardPlacement(type));
}

}  // namespace Game::Managers::Analytics
