// GameplayHandler: rewards raised elsewhere (offline earnings, the lucky drop, the survey). The
// handler is the one payer, so panels only announce what they grant.

#include <vector>

#include "Game/Data/RewardData.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Signals/CollectRewardsSignal.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "Game/qmr/Canvas/OfflineEarnings.h"
#include "Game/qmr/LuckydropCanvas.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"

namespace Game::Handlers {

using Engine::BigInteger;
using Halvorn::SignalHub::SignalHub;
using Managers::Analytics::MyAnalyticsManager;

void GameplayHandler::SubscribeToRewardEvents() {
    _subscriptions.push_back(qmr::Canvas::OfflineEarnings::onRVButtonRewardAction.Subscribe(
        [this](qmr::Canvas::OfflineEarnings* panel) { OnOfflineEarningsReward(panel); }));
    _subscriptions.push_back(qmr::LuckydropCanvas::onClaimLuckydropReward.Subscribe(
        [this](int coins) { OnLuckydropReward(coins); }));
    _subscriptions.push_back(UI::Others::ChestRewardController::OnGetChestRewardCoinsGemsTickets.Subscribe(
        [this](BigInteger coins, int gems, int tickets) {
            PayCoinsGemsAndTickets(coins, BigInteger(gems), BigInteger(tickets));
        }));
    SignalHub::Get<Signals::CollectRewardsSignal>().AddListener(this, &GameplayHandler::OnCollectRewards,
                                                                "OnCollectRewards");
}

void GameplayHandler::UnsubscribeFromRewardEvents() {
    SignalHub::Get<Signals::CollectRewardsSignal>().RemoveListener(this, &GameplayHandler::OnCollectRewards);
}

void GameplayHandler::OnOfflineEarningsReward(qmr::Canvas::OfflineEarnings* panel) {
    if (panel == nullptr || persistentDataManager == nullptr) return;
    const int earnings = panel->GetTotalEarnings();
    persistentDataManager->AddCoinsAmount(BigInteger(earnings), true);
    panel->CanvasState(false);
    if (myAnalyticsManager != nullptr)
        myAnalyticsManager->OnItemTransaction(MyAnalyticsManager::GameItemType::Coin, earnings,
                                              Others::Others::PlacementType::OfflineEarningsRV);
}

void GameplayHandler::OnLuckydropReward(int coins) {
    PayCoinsGemsAndTickets(BigInteger(coins), BigInteger(0), BigInteger(0));
}

void GameplayHandler::OnCollectRewards(std::vector<Data::RewardData> rewards) {
    BigInteger coins(0);
    BigInteger premium(0);
    for (const Data::RewardData& reward : rewards) {
        if (reward.Type == Data::InventoryType::Coins)
            coins += BigInteger(reward.Amount);
        else if (reward.Type == Data::InventoryType::Gems || reward.Type == Data::InventoryType::SkipIts)
            premium += BigInteger(reward.Amount);
    }
    PayCoinsGemsAndTickets(coins, premium, BigInteger(0));
}

void GameplayHandler::PayCoinsGemsAndTickets(const BigInteger& coins, const BigInteger& premium,
                                             const BigInteger& tickets) {
    if (persistentDataManager == nullptr) return;
    // The desktop is not an iPhone: the premium part of a reward is paid in skipits.
    if (coins > 0) persistentDataManager->AddCoinsAmount(coins, true);
    if (premium > 0) persistentDataManager->AddSkipits(premium);
    if (tickets > 0) persistentDataManager->AddPlaneTickets(tickets);
    Engine::Debug::Log("[GameplayHandler] reward paid: " + coins.ToString() + " coins, " +
                       premium.ToString() + " skipits, " + tickets.ToString() + " tickets");
}

}  // namespace Game::Handlers
