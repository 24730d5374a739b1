/*
 * Counts flown metres towards a goal and trades a full goal plus gems for a level. Nothing is
 * cached: each getter reads PlayerPrefs and the operations write back there. Flights raise
 * progress and total together; a level-up takes the old goal out of progress and sets the next
 * one, leaving the total alone. Flights, level-ups and the purchase reset end in SaveAndNotify, so
 * listeners read stored values, while first-time setup saves without a signal.
 */
#include "Game/Handlers/WingmanProgression.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Signals/WingmanProgressChangedSignal.h"
#include "Game/Utils/LiveOps/LiveOpsReports.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/PlayerPrefs.h"

namespace Game::Handlers {

using Engine::PlayerPrefs;

int WingmanProgression::Wing_GetLevel() const {
    return PlayerPrefs::GetInt(LevelKey, 1);
}

// The floor of 1 keeps a stored zero or negative goal from counting as reached with no metres
// flown.
int WingmanProgression::Wing_GetGoal() const {
    return std::max(1, PlayerPrefs::GetInt(GoalKey, Wing_baseGoalMeters));
}

int WingmanProgression::Wing_GetProgress() const {
    return std::max(0, PlayerPrefs::GetInt(ProgressKey, 0));
}

int WingmanProgression::Wing_GetTotalMeters() const {
    return PlayerPrefs::GetInt(TotalKey, 0);
}

void WingmanProgression::InitializeIfNeeded() {
    if (PlayerPrefs::HasKey(GoalKey)) return;
    PlayerPrefs::SetInt(LevelKey, 1);
    PlayerPrefs::SetInt(ProgressKey, 0);
    PlayerPrefs::SetInt(GoalKey, Wing_baseGoalMeters);
    PlayerPrefs::Save();
}

void WingmanProgression::SaveAndNotify() {
    PlayerPrefs::Save();
    Halvorn::SignalHub::SignalHub::Get<Signals::WingmanProgressChangedSignal>().Dispatch();
}

void WingmanProgression::Wing_AddRunMeters(float meters) {
    // Written as a negated comparison so that NaN is turned away too, along with zero and negative
    // distances.
    if (!(meters > 0.0f) || PlayerPrefs::GetInt(EquippedKey, 0) == 0) return;
    InitializeIfNeeded();
    constexpr double Max = std::numeric_limits<int32_t>::max();
    // Summed in double and clamped before the conversion: a float past 2^31 would overflow it.
    double metres = std::min<double>(meters, Max);
    double total = std::clamp(static_cast<double>(PlayerPrefs::GetInt(TotalKey, 0)) + metres, 0.0, Max);
    double progress = std::clamp(static_cast<double>(Wing_GetProgress()) + metres, 0.0, Max);
    PlayerPrefs::SetInt(TotalKey, static_cast<int32_t>(total));
    PlayerPrefs::SetInt(ProgressKey, static_cast<int32_t>(progress));
    SaveAndNotify();
}

bool WingmanProgression::Wing_TryLevelUp(int gemCost) {
    InitializeIfNeeded();
    int level = Wing_GetLevel();
    int progress = Wing_GetProgress();
    int goal = Wing_GetGoal();
    // All refusals come before the payment, so a failed call spends no gems and raises no level.
    // With gemCost at least 0, negating it below cannot overflow.
    if (progress < goal || _persistentDataManager == nullptr || gemCost < 0) return false;
    if (_persistentDataManager->GemAmount() < Engine::BigInteger(gemCost)) return false;
    _persistentDataManager->AddGems(Engine::BigInteger(-gemCost));
    Utils::LiveOps::LiveOpsReports::ReportTransaction("Gem", Engine::BigInteger(-gemCost), "WingmanLevelUp");
    // Uses the level before the raise: leaving level 1 gives 200 + 1 * 200 = 400 metres as the
    // goal of level 2.
    double nextGoal = std::nearbyint(static_cast<double>(Wing_baseGoalMeters) +
                                     static_cast<double>(level) * static_cast<double>(Wing_goalGrowth));
    PlayerPrefs::SetInt(LevelKey, level + 1);
    PlayerPrefs::SetInt(GoalKey, static_cast<int32_t>(std::clamp(nextGoal, 1.0, 2147483647.0)));
    // Surplus metres carry over: 250 flown against a goal of 200 leaves 50.
    PlayerPrefs::SetInt(ProgressKey, std::max(0, progress - goal));
    SaveAndNotify();
    return true;
}

void WingmanProgression::Wing_ResetGoalOnPurchase() {
    PlayerPrefs::SetInt(LevelKey, 1);
    PlayerPrefs::SetInt(ProgressKey, 0);
    PlayerPrefs::SetInt(GoalKey, Wing_baseGoalMeters);
    SaveAndNotify();
}

// Gems are not checked here, so a true result can still be followed by a refused Wing_TryLevelUp.
bool WingmanProgression::CanLevelUp() const {
    return PlayerPrefs::GetInt(OwnedKey, 0) == 1 && Wing_GetProgress() >= Wing_GetGoal();
}

// Growth compounds: the first call stores 1.15, the second about 1.3225.
float WingmanProgression::RaiseOfflineEarningsMultiplier() {
    float value = PlayerPrefs::HasKey(OfflineMultiplierKey)
                      ? PlayerPrefs::GetFloat(OfflineMultiplierKey, 1.0f) * 1.15f
                      : 1.15f;
    PlayerPrefs::SetFloat(OfflineMultiplierKey, value);
    PlayerPrefs::Save();
    return value;
}

}  // namespace Game::Handlers
