// GameplayHandler: rewards raised elsewhere (offline earnings, the lucky drop, the survey). The
// handler is the one payer, so panels only announce what they grant.

#include <algorithm>
#include <vector>

#include "Game/Data/RewardData.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Signals/CollectRewardsSignal.h"
#include "Game/UI/Buttons/Others/MultiplyCoinsButton.h"
#include "Game/UI/Buttons/Others/RewardRelayButtons.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "Game/qmr/Canvas/OfflineEarnings.h"
#include "Game/qmr/LuckydropCanvas.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/ParticleSystem.h"

namespace Game::Handlers {

using Engine::BigInteger;
using Engine::Vector3;

namespace {

Engine::Color BurstColor(GameplayHandler::BurstCurrency currency) {
    switch (currency) {
        case GameplayHandler::BurstCurrency::Coins:
            return {1.0f, 0.78f, 0.24f, 1.0f};
        case GameplayHandler::BurstCurrency::Gems:
            return {0.3f, 0.9f, 0.55f, 1.0f};
        case GameplayHandler::BurstCurrency::Skipits:
            return {0.72f, 0.45f, 1.0f, 1.0f};
        case GameplayHandler::BurstCurrency::Tickets:
            return {1.0f, 0.55f, 0.2f, 1.0f};
    }
    return Engine::Color::white();
}

const char* BurstName(GameplayHandler::BurstCurrency currency) {
    switch (currency) {
        case GameplayHandler::BurstCurrency::Coins:
            return "coins";
        case GameplayHandler::BurstCurrency::Gems:
            return "gems";
        case GameplayHandler::BurstCurrency::Skipits:
            return "skipits";
        case GameplayHandler::BurstCurrency::Tickets:
            return "tickets";
    }
    return "";
}

}  // namespace
using Halvorn::SignalHub::SignalHub;
using Managers::Analytics::MyAnalyticsManager;

void GameplayHandler::SubscribeToRewardEvents() {
    _subscriptions.push_back(qmr::Canvas::OfflineEarnings::onRVButtonRewardAction.Subscribe(
        [this](qmr::Canvas::OfflineEarnings* panel) { OnOfflineEarningsReward(panel); }));
    _subscriptions.push_back(qmr::LuckydropCanvas::onClaimLuckydropReward.Subscribe(
        [this](int coins) { OnLuckydropReward(coins); }));
    _subscriptions.push_back(UI::Others::ChestRewardController::OnGetChestRewardCoinsGemsTickets.Subscribe(
        [this](BigInteger coins, int gems, int tickets) {
            StartRoutine(PayCoinsGemsAndTicketsRoutine(coins, BigInteger(gems), BigInteger(tickets)));
        }));
    SignalHub::Get<Signals::CollectRewardsSignal>().AddListener(this, &GameplayHandler::OnCollectRewards,
                                                                "OnCollectRewards");
    _subscriptions.push_back(UI::Buttons::Others::DoubleCoinsButton::onRVButtonRewardAction.Subscribe(
        [this](UI::Buttons::Others::DoubleCoinsButton*) { OnDoubleCoinsReward(); }));
    _subscriptions.push_back(UI::Buttons::Others::MultiplyCoinsButton::onRVButtonRewardAction.Subscribe(
        [this](UI::Buttons::Others::MultiplyCoinsButton* b) {
            OnMultiplyCoinsReward(b != nullptr ? b->multiplier : 1.0f);
        }));
    _subscriptions.push_back(UI::Buttons::Others::CollectX2Button::onPressed.Subscribe(
        [this](UI::Buttons::Others::CollectX2Button* b) {
            OnCollectX2Pressed(b != nullptr ? b->button.get() : nullptr);
        }));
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
    AnnounceReward(BurstCurrency::Coins, BigInteger(coins));
    StartRoutine(CurrencyBurstRoutine(BurstCurrency::Coins, BigInteger(coins)));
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
    StartRoutine(PayCoinsGemsAndTicketsRoutine(coins, premium, BigInteger(0)));
}

Engine::Routine GameplayHandler::PayCoinsGemsAndTicketsRoutine(BigInteger coins, BigInteger premium,
                                                               BigInteger tickets) {
    // Announced at once, so a scene change during an earlier burst still pays the later ones.
    // The desktop is not an iPhone: the premium part of a reward is paid in skipits.
    if (coins > 0) AnnounceReward(BurstCurrency::Coins, coins);
    if (premium > 0) AnnounceReward(BurstCurrency::Skipits, premium);
    if (tickets > 0) AnnounceReward(BurstCurrency::Tickets, tickets);
    if (coins > 0) co_await CurrencyBurstRoutine(BurstCurrency::Coins, coins);
    if (premium > 0) co_await CurrencyBurstRoutine(BurstCurrency::Skipits, premium);
    if (tickets > 0) co_await CurrencyBurstRoutine(BurstCurrency::Tickets, tickets);
}

Engine::Routine GameplayHandler::CurrencyBurstRoutine(BurstCurrency currency, BigInteger amount) {
    ++_rewardBursts;
    co_await Engine::WaitForSeconds{0.2f};
    ShowLabelAmount(amount);
    float seconds = CurrencyBurstSeconds;
    if (Engine::Templates::IsRegistered(currencyBurstTemplate.name())) {
        Vector3 at = transform()->position();
        if (Engine::Camera* camera = mainCamera.get() ? mainCamera.get() : Engine::Camera::main())
            at = camera->transform()->position() + camera->transform()->forward() * 6.0f;
        Engine::GameObject* go = InstantiateAndDestroyAfterSeconds(
            currencyBurstTemplate, at, Engine::Quaternion::identity(), nullptr, seconds + 1.0f);
        if (auto* burst = go != nullptr ? go->GetComponent<Engine::ParticleSystem>() : nullptr) {
            // min(n, 100) particles, at least one (a reward of nothing still shows).
            const long long n = amount > BigInteger(100) ? 100 : std::max<int64_t>(amount.ToInt64(), 1);
            burst->main().startColor = BurstColor(currency);
            burst->emission().bursts.assign(1, {0.0f, static_cast<int>(n), 1, 0.01f});
            burst->Play();
            seconds = burst->main().duration;
        }
    }
    co_await Engine::WaitForSeconds{seconds};
    for (auto it = _pendingRewards.begin(); it != _pendingRewards.end(); ++it)
        if (it->currency == currency && it->amount == amount) {
            _pendingRewards.erase(it);
            break;
        }
    --_rewardBursts;
    Credit(currency, amount);
}

void GameplayHandler::AnnounceReward(BurstCurrency currency, const BigInteger& amount) {
    _pendingRewards.push_back({currency, amount});
}

void GameplayHandler::CreditPendingRewards() {
    std::vector<PendingReward> pending;
    pending.swap(_pendingRewards);
    for (const PendingReward& reward : pending) Credit(reward.currency, reward.amount);
}

void GameplayHandler::Credit(BurstCurrency currency, const BigInteger& amount) {
    if (persistentDataManager == nullptr) return;
    switch (currency) {
        case BurstCurrency::Coins:
            persistentDataManager->AddCoinsAmount(amount, true);
            break;
        case BurstCurrency::Gems:
            persistentDataManager->AddGems(amount);
            break;
        case BurstCurrency::Skipits:
            persistentDataManager->AddSkipits(amount);
            break;
        case BurstCurrency::Tickets:
            persistentDataManager->AddPlaneTickets(amount);
            break;
    }
    Engine::Debug::Log("[GameplayHandler] reward paid: " + amount.ToString() + " " + BurstName(currency));
}

}  // namespace Game::Handlers
