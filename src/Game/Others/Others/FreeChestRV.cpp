/*
 * Limits video-paid chests per day and keeps the shop widgets in step with what is left. The
 * number taken and the day's start live in the persistent data; adsToWatch is derived from them by
 * Refresh, which then redraws. Start and a once-a-minute Update turn the day when it is over,
 * while OnChestVideoWatched draws a chest, counts it and refreshes. Without a data manager no
 * chest counts as taken.
 */
#include "Game/Others/Others/FreeChestRV.h"

#include <algorithm>
#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/DI/DiResolver.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Shop/ShopButtons.h"
#include "Game/UI/Others/ChestRewardController.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "Game/Utils/Time/ClockRules.h"
#include "Game/qmr/ChestTierDataConfig.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"

namespace Game::Others::Others {

namespace {

using Core::Config::ABConfigsHandler;
using qmr::ChestTierDataConfig;

// Equal or reversed bounds give min without using the random generator.
float Draw(const ChestTierDataConfig::RewardData& r) {
    return r.max > r.min ? Engine::Random::Range(r.min, r.max) : r.min;
}

std::string TwoDigits(int64_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

void FreeChestRV::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

void FreeChestRV::Start() {
    if (persistentDataManager != nullptr && !persistentDataManager->persistentData().RVShopOpenedAlready)
        persistentDataManager->ResetShopRVLastTime();  // the first day begins; no chest is spent
    // Comes before Refresh so that the taken count is read after any turn of the day.
    TurnDayIfOver();
    Refresh();
}

void FreeChestRV::Update() {
    // The countdown and the day's turn, once a minute as its label shows minutes.
    double now = Engine::Time::unscaledTimeAsDouble();
    // The deadline starts at 0, so the first Update fills the label at once. Unscaled time keeps
    // it running while the game's time scale is 0.
    if (now < _nextCountdown) return;
    _nextCountdown = now + 60.0;
    if (TurnDayIfOver()) Refresh();
    if (persistentDataManager == nullptr) return;
    if (Engine::UI::Text* timer = timerCounter.get()) {
        double left = Utils::Time::ClockRules::SecondsUntilNextDay(
            persistentDataManager->persistentData().RvShopDailyLastTime, persistentDataManager->Now());
        auto total = static_cast<int64_t>(left);
        // 5025 seconds left become 5025 / 3600 = 1 hour and 1425 / 60 = 23 minutes, shown as "01h
        // 23m".
        timer->SetText(TwoDigits(total / 3600) + "h " + TwoDigits(total % 3600 / 60) + "m");
    }
}

bool FreeChestRV::TurnDayIfOver() {
    if (persistentDataManager == nullptr) return false;
    const auto& data = persistentDataManager->persistentData();
    if (!Utils::Time::ClockRules::IsLaterDay(data.RvShopDailyLastTime, persistentDataManager->Now()))
        return false;
    persistentDataManager->ResetShopRVLastTime();
    return true;
}

void FreeChestRV::Refresh() {
    int taken =
        persistentDataManager != nullptr ? persistentDataManager->persistentData().RVsShopDailyCounter : 0;
    // The limit comes from the config and can be lower than the count already saved: 5 taken
    // against a limit of 3 gives 0, not -2.
    adsToWatch = std::max(0, ABConfigsHandler::freeRVShopConfig.maxAds - taken);
    Redraw();
}

void FreeChestRV::Redraw() {
    const auto& config = ABConfigsHandler::freeRVShopConfig;
    bool depleted = adsToWatch == 0;
    if (Engine::UI::Text* counter = adCounter.get())
        counter->SetText(std::to_string(adsToWatch) + "/" + std::to_string(config.maxAds));
    if (Engine::UI::Button* button = rvButton.get()) button->SetInteractable(!depleted);
    if (Engine::GameObject* c = counterContainer.get()) c->SetActive(depleted);
    // Both numbers are equal only while nothing has been taken today, so the free label goes away
    // after the first chest.
    if (Engine::GameObject* f = freeButton.get())
        f->SetActive(config.freeFirstTime && adsToWatch == config.maxAds);
    if (Engine::GameObject* n = notification.get()) n->SetActive(!depleted);
    // Fires on each redraw with nothing left, not just when the last chest goes, so listeners must
    // cope with repeats.
    if (depleted) Shop::OpenShopButton::RVsDepleted.Invoke();
}

std::shared_ptr<ChestTierDataConfig> FreeChestRV::GetChest() const {
    if (chestTiers.empty()) return nullptr;
    const auto& config = ABConfigsHandler::freeRVShopConfig;
    int taken =
        persistentDataManager != nullptr ? persistentDataManager->persistentData().RVsShopDailyCounter : 0;
    // The first and second chest of the day have their own tiers, and the third and later ones
    // share one.
    int index =
        taken == 0 ? config.firstChestTier : (taken == 1 ? config.secondChestTier : config.thirdChestTier);
    // Keeps a configured tier inside the list: with two tiers, an index of 2 becomes 1.
    index = std::clamp(index, 0, static_cast<int>(chestTiers.size()) - 1);
    return chestTiers[static_cast<size_t>(index)];
}

Engine::BigInteger FreeChestRV::FlightReward() const {
    // A supplied function wins over the formula, and then neither service is resolved.
    if (flightReward) return flightReward();
    auto* formulas = Core::DI::DiResolver::Resolve<Utils::Formulas::FormulaCalculator>();
    auto* remote = Core::DI::DiResolver::Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
    auto economy = remote != nullptr ? remote->EconomyConfig() : nullptr;
    if (formulas == nullptr || economy == nullptr) return Engine::BigInteger(0);
    double v = formulas->GetValue(economy->LevelRewardFormula);
    // Fractions are dropped, so 1234.9 pays 1234. An infinite, NaN or non-positive result becomes
    // 0, which leaves the coins to the minimum in OnChestVideoWatched.
    return std::isfinite(v) && v > 0 ? Engine::BigInteger(std::trunc(v)) : Engine::BigInteger(0);
}

FreeChestRV::Chest FreeChestRV::OnChestVideoWatched() {
    Chest chest;
    // Must be picked before the counter goes up, since GetChest chooses by the number already
    // taken.
    auto tier = GetChest();
    const auto& config = ABConfigsHandler::freeRVShopConfig;
    if (tier != nullptr) {
        // The coin factor is cut to a whole number, so a draw of 2.7 multiplies by 2. Gems and
        // tickets are rounded instead, with halves going to the even side: 2.5 gives 2 and 3.5
        // gives 4.
        auto factor =
            static_cast<int64_t>(std::trunc(Draw(tier->First(ChestTierDataConfig::RewardType::Coins))));
        chest.coins = FlightReward() * Engine::BigInteger(factor);
        chest.gems = static_cast<int>(
            Engine::BigInteger::RoundHalfToEven(Draw(tier->First(ChestTierDataConfig::RewardType::Gems)))
                .ToInt64());
        chest.tickets = static_cast<int>(Engine::BigInteger::RoundHalfToEven(
                                             Draw(tier->First(ChestTierDataConfig::RewardType::PlaneTickets)))
                                             .ToInt64());
    }
    // Applied outside the tier check, so a chest with no tier, or with a flight reward of 0, still
    // pays the minimum.
    if (chest.coins < Engine::BigInteger(config.minCoins)) chest.coins = Engine::BigInteger(config.minCoins);
    if (persistentDataManager != nullptr) persistentDataManager->IncreaseShopRVCounter();
    UI::Others::ChestRewardController::ShowRewardCall.Invoke(chest.coins, chest.gems, chest.tickets);
    // Runs after the count was raised, so the button and labels already reflect this chest.
    Refresh();
    return chest;
}

void FreeChestRV::OnCloned(const Engine::CloneMap& map) {
    map.Remap(rvButton);
    map.Remap(adCounter);
    map.Remap(timerCounter);
    map.Remap(counterContainer);
    map.Remap(notification);
    map.Remap(freeButton);
}

}  // namespace Game::Others::Others
