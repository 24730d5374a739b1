// Levels, flights and upgrade levels of the save-game manager.

#include <string>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "engine/Core/Debug.h"

namespace Game::Managers {

namespace {

// Scene paths compare ordinally ignoring letter case.
bool SamePath(std::string_view a, std::string_view b) {
    // Rejecting unequal lengths first is what lets the loop index both views with the same i; two
    // empty paths compare equal.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters are folded, by subtracting 32 ('a' 97 becomes 'A' 65). Every other
        // byte must match exactly, so the result does not depend on the locale.
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

// More steps than any tier has levels: past this the tier is not going to change.
constexpr int kMaxStepsToNextTier = 100;

}  // namespace

// Unlike IsEventLevel, this lookup records nothing, so asking it on its own cannot switch the coin
// wallet.
bool PersistentDataManager::IsVIPLevel(std::string_view levelScenePath) const {
    int count = _services.GetLevelCount(PersistentDataLevelList::VIP);
    for (int i = 0; i < count; ++i) {
        if (SamePath(_services.GetLevelScenePath(PersistentDataLevelList::VIP, i), levelScenePath))
            return true;
    }
    return false;
}

// The answer is stored in the flag that selects the coin wallet, so a plain question about some
// other level also moves the wallet.
bool PersistentDataManager::IsEventLevel(std::string_view levelScenePath) {
    _isEvent = false;
    int count = _services.GetLevelCount(PersistentDataLevelList::Event);
    // The loop stops at the first hit; going on would let a later, different path overwrite the
    // flag with false.
    for (int i = 0; i < count && !_isEvent; ++i) {
        _isEvent = SamePath(_services.GetLevelScenePath(PersistentDataLevelList::Event, i), levelScenePath);
    }
    return _isEvent;
}

// Per-level reads and writes in this class come through here, and so share its side effects:
// IsEvent is updated and the chosen list may grow. The returned reference survives later growth,
// because a deque keeps references valid when elements are added at its end; shrinking or clearing
// the list would end it.
PersistentData::LevelData& PersistentDataManager::GetLevelDataWithLevelScenePath(
    std::string_view levelScenePath) {
    bool vip = IsVIPLevel(levelScenePath);
    // Called even when the path is already known to be VIP, since IsEvent has to be refreshed on
    // each lookup. A path in both lists uses the VIP record, yet IsEvent is still true.
    bool event = IsEventLevel(levelScenePath);
    int index = _services.GetLevelIndexWithLevelScenePath(levelScenePath);
    std::deque<PersistentData::LevelData>& list =
        vip ? _data.levelVIPDatasList : (event ? _data.levelEventDatasList : _data.levelDatasList);
    // A negative index falls back to record 0 of the chosen list. If that list is empty, the size
    // check below then creates the record.
    if (index < 0) index = 0;
    // The lists are sized to the level lists at start-up; a level beyond them (or no level at all)
    // gets new records rather than a read past the end.
    if (static_cast<size_t>(index) >= list.size()) {
        Engine::Debug::LogWarning("PersistentData: no saved record for level " + std::to_string(index) +
                                  " of \"" + std::string(levelScenePath) + "\"; adding new records");
        // With 5 records and index 7 the list grows to 8, adding records 5, 6 and 7. Nothing is
        // saved here; the new records go out with the next save.
        list.resize(static_cast<size_t>(index) + 1);
    }
    return list[static_cast<size_t>(index)];
}

float PersistentDataManager::GetLevelCurrentBestDistance(std::string_view path) {
    return GetLevelDataWithLevelScenePath(path).currentBestDistance;
}

float PersistentDataManager::GetLevelCurrentProgress(std::string_view path) {
    return GetLevelDataWithLevelScenePath(path).currentProgress;
}

float PersistentDataManager::GetLastFlightProgress(std::string_view path) {
    return GetLevelDataWithLevelScenePath(path).lastFlightDistancePercentage;
}

// Both values are stored as given, without comparing them to the old best, so the caller decides
// what counts as a new best. The zeroed flight counter is shared by all levels, not kept per
// level.
void PersistentDataManager::SetLevelCurrentBestDistance(float distance, std::string_view path,
                                                        float progress) {
    PersistentData::LevelData& level = GetLevelDataWithLevelScenePath(path);
    level.currentBestDistance = distance;
    level.currentProgress = progress;
    _data.attemptcountLevelSinceBestDistance = 0;
    Save();
}

void PersistentDataManager::SetLastFlightProgress(float progress, std::string_view path) {
    GetLevelDataWithLevelScenePath(path).lastFlightDistancePercentage = progress;
    Save();
}

void PersistentDataManager::ResetLevelData(std::string_view path) {
    GetLevelDataWithLevelScenePath(path).Reset();
}

Features::Collectibles::CollectiblesLevelData& PersistentDataManager::GetLevelCollectiblesData(
    std::string_view path) {
    return GetLevelDataWithLevelScenePath(path).Collectibles;
}

void PersistentDataManager::IncreaseCurrentLevelCounter() {
    ++_data.currentLevelCounter;
    Save();
}

void PersistentDataManager::UnlockAllLevels() {
    // With 30 records the index becomes 29; with an empty list it becomes -1.
    _data.currentLevelIndex = static_cast<int32_t>(_data.levelDatasList.size()) - 1;
}

void PersistentDataManager::AddAttemptCountLevel() {
    // Leaving before the lookup means a hangar replay changes neither the counters nor IsEvent.
    if (_replayingLevelFromHangar) return;
    ++_data.attemptcountLevel;
    ++_data.attemptcountLevelSinceBestDistance;
    // After ResetAttemptsToBestDistance has set -1, the next launch brings this to 0 and the one
    // after it to 1.
    ++_data.attemptsToBestDistance;
    ++GetLevelDataWithLevelScenePath(_services.GetActiveScenePath()).attemptCount;
    ++_data.TotalFlightAttemptCount;
}

void PersistentDataManager::ResetAttemptCountLevel() {
    _data.attemptcountLevel = 0;
    _data.attemptsToBestDistance = 0;
    _data.attemptcountLevelSinceBestDistance = 0;
    // This is a snapshot of attemptcountLevel, so it is cleared along with it; otherwise it would
    // lie ahead of the restarted count. The per-level attemptCount and TotalFlightAttemptCount
    // keep their values.
    _data.dynamicDifficultyLastUpdateAttemptcountLevel = 0;
}

int PersistentDataManager::GetCurrentMapAttemptCount() {
    return GetLevelDataWithLevelScenePath(_services.GetActiveScenePath()).attemptCount;
}

void PersistentDataManager::ResetAttemptsToBestDistance() {
    _data.attemptsToBestDistance = -1;
    Save();
}

void PersistentDataManager::SetDynamicDifficultyLevel(int level) {
    _data.dynamicDifficultyLevel = level;
    // Stores the flight count at the moment of the change, so the flights flown since then are
    // attemptcountLevel minus this value.
    _data.dynamicDifficultyLastUpdateAttemptcountLevel = _data.attemptcountLevel;
    Save();
}

void PersistentDataManager::SetConsecutiveHighScores(bool reset) {
    _data.consecutiveHighscores = reset ? 0 : _data.consecutiveHighscores + 1;
    Save();
}

int PersistentDataManager::GetUpgradeLevel(UpgradeType type, std::string_view path) {
    switch (type) {
        case UpgradeType::Slingshot:
            // The hangar answer comes before any lookup, so in that case IsEvent keeps its
            // previous value and path is ignored.
            return _replayingLevelFromHangar ? 20 : GetLevelDataWithLevelScenePath(path).slingshotLevel;
        case UpgradeType::Engine:
            return _replayingLevelFromHangar ? 20 : GetLevelDataWithLevelScenePath(path).engineLevel;
        case UpgradeType::Income:
            return _data.incomeLevel;
        case UpgradeType::Rocket:
            return GetLevelDataWithLevelScenePath(path).rocketLevel;
        case UpgradeType::GoldenWings:
            return GetLevelDataWithLevelScenePath(path).goldenWingsLevel;
    }
    return 0;
}

int PersistentDataManager::GetCurrentLevelUpgradeLevel(UpgradeType type) {
    return GetUpgradeLevel(type, _services.GetActiveScenePath());
}

// Income here is the share recorded on the active level, while GetUpgradeLevel returns the global
// income level for the same type.
int PersistentDataManager::GetUpgradeLevelOnMap(UpgradeType type) {
    PersistentData::LevelData& level = GetLevelDataWithLevelScenePath(_services.GetActiveScenePath());
    switch (type) {
        case UpgradeType::Slingshot:
            return level.slingshotLevel;
        case UpgradeType::Engine:
            return level.engineLevel;
        case UpgradeType::Income:
            return level.incomeLevel;
        case UpgradeType::Rocket:
            return level.rocketLevel;
        case UpgradeType::GoldenWings:
            return level.goldenWingsLevel;
    }
    return 0;
}

int PersistentDataManager::GetDisplayingUpgradeLevel(UpgradeType type) const {
    switch (type) {
        case UpgradeType::Slingshot:
            return _data.slingshotLevel;
        case UpgradeType::Engine:
            return _data.engineLevel;
        case UpgradeType::Income:
            return _data.incomeLevel;
        default:
            Engine::Debug::LogError("Invalid upgrade type");
            return 0;
    }
}

// Keeps two figures in step: the level's own value and, for most types, a total over levels. The
// old value must be read before it is overwritten, because the total moves by the difference.
void PersistentDataManager::SetUpgradeLevel(UpgradeType type, int level, std::string_view path) {
    PersistentData::LevelData& record = GetLevelDataWithLevelScenePath(path);
    int old = 0;
    switch (type) {
        case UpgradeType::Slingshot:
            old = record.slingshotLevel;
            // With a total of 12, raising this level from 3 to 5 gives 14; lowering it takes the
            // difference back out.
            _data.slingshotLevel += level - old;
            record.slingshotLevel = level;
            break;
        case UpgradeType::Engine:
            old = record.engineLevel;
            _data.engineLevel += level - old;
            record.engineLevel = level;
            break;
        case UpgradeType::Rocket:
            old = record.rocketLevel;
            _data.rocketLevel += level - old;
            record.rocketLevel = level;
            break;
        case UpgradeType::Income:
            old = _data.incomeLevel;
            // Only rises are credited to the level: going from 4 to 6 adds 2 to its record, while
            // going from 6 to 1 changes just the global level.
            if (level - old > 0) record.incomeLevel += level - old;
            _data.incomeLevel = level;
            break;
        case UpgradeType::GoldenWings:
            old = record.goldenWingsLevel;
            record.goldenWingsLevel = level;
            break;
        default:
            return;
    }
    // An unchanged level gave a difference of 0 above, so nothing was altered and neither the
    // event nor the save is needed.
    if (level == old) return;
    Engine::Debug::Log("AddUpgradeLevel current upgradeLevelChanged " +
                       std::to_string(GetUpgradeLevel(type, path)) + std::to_string(level));
    // Listeners already see the new level and totals, and what they change in the record is
    // included in the save that follows.
    OnUpgradeLevelChanged.Invoke(type);
    Save();
}

// A negative amount lowers the level, and 0 ends in SetUpgradeLevel without an event or save. For
// Income the sum starts from the global level, whatever the path.
void PersistentDataManager::AddUpgradeLevel(UpgradeType type, int addAmount, std::string_view path) {
    SetUpgradeLevel(type, GetUpgradeLevel(type, path) + addAmount, path);
}

void PersistentDataManager::AddCurrentLevelUpgradeLevel(UpgradeType type, int addAmount) {
    AddUpgradeLevel(type, addAmount, _services.GetActiveScenePath());
}

// Each step is a full SetUpgradeLevel, so three added levels raise three events and ask for three
// saves, unless a save batch is open. The tier is queried by type alone, while the level is
// written to path.
void PersistentDataManager::AddUpgradeLevelUntilNextTier(UpgradeType type, std::string_view path) {
    // At the last tier the tier never changes, and while replaying from the hangar the level
    // reads as 20 whatever is stored: both would loop for ever, so stop when a step changes
    // nothing or after more steps than any tier has.
    int startTier = _services.GetUpgradeTierForScene(type);
    for (int step = 0; step < kMaxStepsToNextTier; ++step) {
        int before = GetUpgradeLevel(type, path);
        SetUpgradeLevel(type, before + 1, path);
        // Checked after the level is stored, so the first level of the new tier is kept.
        if (_services.GetUpgradeTierForScene(type) != startTier) return;
        if (GetUpgradeLevel(type, path) <= before) break;
    }
    // Levels added before stopping stay in the record; nothing is rolled back.
    Engine::Debug::LogWarning("PersistentData: the upgrade tier did not change; stopped adding levels");
}

}  // namespace Game::Managers
