// GameplayHandler: rewards raised elsewhere (offline earnings, the lucky drop, the survey, the
// unlock-wings video). The handler is the one payer, so panels only announce what they grant.
// The debug menu's finish button and the developer F key end the level here too.

#include <algorithm>
#include <vector>

#include "Game/Data/RewardData.h"
#include "Game/Handlers/GameplayHandler.h"
#include "Game/Handlers/PlaneTicketsFirstFill.h"
#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Shop/VIPController.h"
#include "Game/Signals/CollectRewardsSignal.h"
#include "Game/UI/Buttons/Others/DebugMenuButtons.h"
#include "Game/UI/Buttons/Others/MultiplyCoinsButton.h"
#include "Game/UI/Buttons/Others/RewardRelayButtons.h"
#include "Game/UI/CurrencyCounters/PlaneTicketsCurrencyCounter.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "Game/UI/Popups/UnlockWings/UnlockWingsPopup.h"
#include "Game/Utils/Others/DeveloperCommands.h"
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

// Tints the particles in CurrencyBurstRoutine, so one burst template serves every currency listed
// here.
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
    // Reached by a value that has no case above; white is the neutral tint.
    return Engine::Color::white();
}

// Gives the word that Credit writes after the amount in its log line.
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

// Called from SubscribeToEvents, whose _subscribed flag keeps it from running twice and paying
// each reward double. The lambdas capture a bare this, so the subscriptions must be dropped before
// the handler goes away. Most are held in _subscriptions; the signal hub listener is not and needs
// its own removal.
void GameplayHandler::SubscribeToRewardEvents() {
    _subscriptions.push_back(qmr::Canvas::OfflineEarnings::onRVButtonRewardAction.Subscribe(
        [this](qmr::Canvas::OfflineEarnings* panel) { OnOfflineEarningsReward(panel); }));
    _subscriptions.push_back(qmr::LuckydropCanvas::onClaimLuckydropReward.Subscribe(
        [this](int coins) { OnLuckydropReward(coins); }));
    _subscriptions.push_back(UI::Popups::UnlockWings::UnlockWingsPopup::onRVButtonRewardAction.Subscribe(
        [this](UI::Popups::UnlockWings::UnlockWingsPopup* popup) { OnUnlockWingsReward(popup); }));
    _subscriptions.push_back(
        UI::Buttons::Others::FinishLevelButton::onPressed.Subscribe([this] { EmulateFinishLevel(); }));
    _subscriptions.push_back(
        Utils::Others::DeveloperCommands::onPressedF.Subscribe([this] { EmulateFinishLevel(); }));
    _subscriptions.push_back(UI::Others::ChestRewardController::OnGetChestRewardCoinsGemsTickets.Subscribe(
        [this](BigInteger coins, int gems, int tickets) {
            // The gems go in as the premium part, so they are paid out as skipits.
            PayCoinsGemsAndTickets(coins, BigInteger(gems), BigInteger(tickets));
        }));
    _subscriptions.push_back(Shop::VIPController::onGetVIPDailyCoinsGemsandTickets.Subscribe(
        [this](const BigInteger& coins, int gems, int tickets) {
            PayCoinsGemsAndTickets(coins, BigInteger(gems), BigInteger(tickets));
        }));
    _subscriptions.push_back(
        Shop::VIPController::OnVipPurchased.Subscribe([this](Shop::VIPController*) { OnVipPurchased(); }));
    SignalHub::Get<Signals::CollectRewardsSignal>().AddListener(this, &GameplayHandler::OnCollectRewards,
                                                                "OnCollectRewards");
    _subscriptions.push_back(UI::Buttons::Others::DoubleCoinsButton::onRVButtonRewardAction.Subscribe(
        [this](UI::Buttons::Others::DoubleCoinsButton*) { OnDoubleCoinsReward(); }));
    _subscriptions.push_back(UI::Buttons::Others::MultiplyCoinsButton::onRVButtonRewardAction.Subscribe(
        [this](UI::Buttons::Others::MultiplyCoinsButton* b) {
            // A press that names no button counts as a multiplier of 1.
            OnMultiplyCoinsReward(b != nullptr ? b->multiplier : 1.0f);
        }));
    _subscriptions.push_back(UI::Buttons::Others::CollectX2Button::onPressed.Subscribe(
        [this](UI::Buttons::Others::CollectX2Button* b) {
            OnCollectX2Pressed(b != nullptr ? b->button.get() : nullptr);
        }));
    _subscriptions.push_back(
        UI::CurrencyCounters::PlaneTicketsCurrencyCounter::onAboutToInitializeTimer.Subscribe([this] {
            // The services are read from the handler when the event fires, not when it is
            // subscribed.
            PlaneTicketsFirstFill::OnAboutToInitializeTimer(persistentDataManager, myAnalyticsManager);
        }));
}

// Removes only the signal hub listener. The other reward subscriptions go when
// UnsubscribeFromEvents clears _subscriptions.
void GameplayHandler::UnsubscribeFromRewardEvents() {
    SignalHub::Get<Signals::CollectRewardsSignal>().RemoveListener(this, &GameplayHandler::OnCollectRewards);
}

// Pays directly instead of through PayCoinsGemsAndTickets, so no burst or amount label is started
// here. Without a panel there is no amount to read, and without the data manager nowhere to put
// it, so either one missing leaves the panel as it is.
void GameplayHandler::OnOfflineEarningsReward(qmr::Canvas::OfflineEarnings* panel) {
    if (panel == nullptr || persistentDataManager == nullptr) return;
    // Read once before the panel is closed, so the credit and the analytics report the same
    // figure.
    const int earnings = panel->GetTotalEarnings();
    persistentDataManager->AddCoinsAmount(BigInteger(earnings), true);
    panel->CanvasState(false);
    if (myAnalyticsManager != nullptr)
        myAnalyticsManager->OnItemTransaction(MyAnalyticsManager::GameItemType::Coin, earnings,
                                              Others::Others::PlacementType::OfflineEarningsRV);
}

void GameplayHandler::OnUnlockWingsReward(UI::Popups::UnlockWings::UnlockWingsPopup* popup) {
    if (persistentDataManager != nullptr) {
        // Raises the engine upgrade for the active level up to its next tier, rather than by a
        // single step.
        persistentDataManager->AddUpgradeLevelUntilNextTier(UpgradeType::Engine, ActiveScenePath());
        if (myAnalyticsManager != nullptr)
            myAnalyticsManager->OnItemTransaction(MyAnalyticsManager::GameItemType::Engine, 1,
                                                  Others::Others::PlacementType::InstantWings);
    }
    // Dismissed even when there was no data manager to grant the upgrade, so the popup does not
    // stay on screen.
    if (popup != nullptr) popup->OnClickDismiss();
}

void GameplayHandler::OnLuckydropReward(int coins) {
    // The last argument asks for a coin burst even when the drop is 0, so a claim always gets a
    // visible answer.
    PayCoinsGemsAndTickets(BigInteger(coins), BigInteger(0), BigInteger(0), true);
}

// Adds the list up by currency first, so several entries of one kind give one credit and one
// burst. Coins 100, gems 3 and skipits 2 become 100 coins and 5 premium. Entries of other types
// are passed over here.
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
                                             const BigInteger& tickets, bool burstEvenIfNothing) {
    // Credited (and saved) before the show: a quit or a crash during the bursts loses nothing.
    // All currencies reach the file in one save, so a kill can never keep the coins and lose the
    // tickets; a caller that saves its own state with the credit (the VIP claim) joins that save.
    // The desktop is not an iPhone: the premium part of a reward is paid in skipits.
    if (persistentDataManager != nullptr) persistentDataManager->BeginSaveBatch();
    // Zero and negative amounts are skipped, so this path can only add to a balance.
    if (coins > 0) Credit(BurstCurrency::Coins, coins);
    if (premium > 0) Credit(BurstCurrency::Skipits, premium);
    if (tickets > 0) Credit(BurstCurrency::Tickets, tickets);
    if (persistentDataManager != nullptr) persistentDataManager->EndSaveBatch();
    // Started after the batch has closed; the show has no part in the payment.
    StartRoutine(RewardBurstsRoutine(coins, premium, tickets, burstEvenIfNothing));
}

// Plays the bursts one after another in the order coins, premium, tickets. The amounts are copies
// because callers pass temporaries that are gone by the time the routine resumes.
Engine::Routine GameplayHandler::RewardBurstsRoutine(BigInteger coins, BigInteger premium, BigInteger tickets,
                                                     bool burstEvenIfNothing) {
    // Counts the rewards still being shown. Two overlapping rewards raise it to 2, and it is back
    // at 0 only when both have finished.
    ++_rewardBursts;
    if (coins > 0 || burstEvenIfNothing) co_await CurrencyBurstRoutine(BurstCurrency::Coins, coins);
    if (premium > 0) co_await CurrencyBurstRoutine(BurstCurrency::Skipits, premium);
    if (tickets > 0) co_await CurrencyBurstRoutine(BurstCurrency::Tickets, tickets);
    --_rewardBursts;
}

// Shows the amount label, fires the particles and then waits until they are done, which keeps the
// next currency's burst from overlapping this one. Nothing is credited here.
Engine::Routine GameplayHandler::CurrencyBurstRoutine(BurstCurrency currency, BigInteger amount) {
    co_await Engine::WaitForSeconds{0.2f};
    ShowLabelAmount(amount);
    // The fallback length, used when the template is not registered or carries no particle system.
    // The label then still gets its time on screen.
    float seconds = CurrencyBurstSeconds;
    if (Engine::Templates::IsRegistered(currencyBurstTemplate.name())) {
        Vector3 at = transform()->position();
        // Six units ahead of the camera puts the burst in view wherever the plane has ended up.
        // With no camera at all it plays at the handler's own position.
        if (Engine::Camera* camera = mainCamera.get() ? mainCamera.get() : Engine::Camera::main())
            at = camera->transform()->position() + camera->transform()->forward() * 6.0f;
        // The object's lifetime is fixed here from the fallback length plus a second, before
        // seconds is replaced by the particle system's own duration.
        Engine::GameObject* go = InstantiateAndDestroyAfterSeconds(
            currencyBurstTemplate, at, Engine::Quaternion::identity(), nullptr, seconds + 1.0f);
        if (auto* burst = go != nullptr ? go->GetComponent<Engine::ParticleSystem>() : nullptr) {
            // min(n, 100) particles, at least one (a reward of nothing still shows).
            const long long n = amount > BigInteger(100) ? 100 : std::max<int64_t>(amount.ToInt64(), 1);
            burst->main().startColor = BurstColor(currency);
            // Replaces whatever bursts the template had with a single one at time 0. A reward of
            // 250 gives 100 particles, 40 gives 40 and 0 gives 1. The limit is tested on the
            // BigInteger, so a huge amount is never narrowed to 64 bits.
            burst->emission().bursts.assign(1, {0.0f, static_cast<int>(n), 1, 0.01f});
            burst->Play();
            seconds = burst->main().duration;
        }
    }
    co_await Engine::WaitForSeconds{seconds};
}

// Only the confetti for the purchase. The daily coins, gems and tickets arrive through their own
// event and are paid there.
void GameplayHandler::OnVipPurchased() {
    if (!Engine::Templates::IsRegistered(newRecordConfettiExplosionParticleSystemTemplate.name())) return;
    Vector3 at = transform()->position();
    if (Engine::Camera* camera = mainCamera.get() ? mainCamera.get() : Engine::Camera::main())
        at = camera->transform()->position() + camera->transform()->forward() * 12.0f;
    InstantiateAndDestroyAfterSeconds(newRecordConfettiExplosionParticleSystemTemplate, at,
                                      Engine::Quaternion::identity(), nullptr, 3.0f);
}

// Adds one currency to the saved data and logs it. Inside PayCoinsGemsAndTickets it runs between
// BeginSaveBatch and EndSaveBatch, so the saves asked for here are gathered into one.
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
