#pragma once
// WingmanProgression: the wingman's progression as the gameplay handler's Wing_* operations run
// it: metres flown with the pilot equipped fill a goal (200 m, then 200 m more per level), and a
// full goal becomes a level for gems. Kept in the preferences; every change saves them and
// dispatches WingmanProgressChangedSignal. The handler forwards its Wing_* calls here.
//
// Mended against the plain rules: a level-up below the goal is refused, the gems are compared as
// the big integers they are, the metre total is summed without a float-to-int overflow, and the
// gem spend is reported to analytics.

#include <cstdint>

namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::Handlers {

class WingmanProgression {
public:
    static constexpr const char* LevelKey = "Wingman_Level";
    static constexpr const char* GoalKey = "Wingman_GoalMeters";
    static constexpr const char* ProgressKey = "Wingman_ProgressMeters";
    static constexpr const char* TotalKey = "Wingman_TotalMeters";
    static constexpr const char* EquippedKey = "WingmanEquipped";
    static constexpr const char* OwnedKey = "WingmanOwned";
    static constexpr const char* OfflineMultiplierKey = "OfflineEarningsMultiplyer";

    int Wing_baseGoalMeters = 200;
    int Wing_goalGrowth = 200;

    explicit WingmanProgression(Managers::PersistentDataManager* persistentDataManager = nullptr)
        : _persistentDataManager(persistentDataManager) {}

    int Wing_GetLevel() const;
    int Wing_GetGoal() const;
    int Wing_GetProgress() const;
    int Wing_GetTotalMeters() const;
    /// Metres of a flight, counted only with the pilot equipped.
    void Wing_AddRunMeters(float meters);
    /// Spends gemCost gems for a level when the goal is reached and the gems cover it.
    bool Wing_TryLevelUp(int gemCost);
    void Wing_ResetGoalOnPurchase();

    /// The level display's reward of a level-up: the offline-earnings factor grows by 15 %.
    static float RaiseOfflineEarningsMultiplier();
    /// The level-up button shows: owned and the goal reached.
    bool CanLevelUp() const;

private:
    void InitializeIfNeeded();
    void SaveAndNotify();

    Managers::PersistentDataManager* _persistentDataManager;
};

}  // namespace Game::Handlers
