/*
 * Answers questions about progress by setting the save game's level counter against the levels of
 * the universes in use. Initialize fills the list of universes and lets the remote level order
 * rewrite their levels and the planes' top speeds; the queries after that only read. Most of them
 * rebuild the flat list at each call and find levels in it by address, so no stored index can go
 * stale. Questions about the active level go through the scene manager instead. Without a save
 * manager the counter reads 0, and without a scene manager there is no active level.
 */
#include "Game/Managers/Universes/UniversesManager.h"

#include <algorithm>
#include <string>

#include "Game/Features/LevelOrder/Config/LevelOrderConfig.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Universes/PlaneTopSpeeds.h"
#include "Game/Utils/Others/Constants.h"
#include "Game/Utils/Serialization/EnumNames.h"
#include "engine/Core/Debug.h"
#include "engine/Di/Resolver.h"

namespace Game::Managers::Universes {

namespace {

using Data::LevelData;
using Data::LevelTheme;
using Data::UniverseData;
using Utils::Serialization::EnumText;

constexpr int kLevelsPerUniverse = Utils::Others::Constants::Gameplay::LEVELS_PER_UNIVERSE;

void Warn(const std::string& text) {
    Engine::Debug::LogWarning("[UniversesManager] " + text);
}

// Compares addresses, not themes or names, and stops at the first hit, so a repeated level
// resolves to its first position. A null level would match a null entry, which is why callers test
// for null first.
int IndexOf(const std::vector<IUniversesManager::LevelPtr>& list, const LevelData* level) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == level) return static_cast<int>(i);
    return -1;
}

}  // namespace

void UniversesManager::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<PersistentDataManager>();
    remoteConfigsManager = resolver.Resolve<RemoteConfigs::IRemoteConfigsManager>();
    scenesManager = resolver.Resolve<Scenes::IScenesManager>();
}

void UniversesManager::Initialize() {
    // The copied list points to the same universe objects as the control list, so a level order
    // applied below shows through both.
    currentUniverseDatasList = controlABUniverseDatasList;
    for (const UniversePtr& universe : currentUniverseDatasList)
        if (universe) universe->Init();
    if (remoteConfigsManager != nullptr)
        if (auto config = remoteConfigsManager->LevelOrderConfig()) ApplyLevelOrder(*config);
}

// Row i belongs to universe i; universes beyond the last row keep their levels.
void UniversesManager::ApplyLevelOrder(const Features::LevelOrder::Config::LevelOrderConfig& config) {
    const auto& rows = config.LevelOrderPerUniverse;
    if (rows.size() > currentUniverseDatasList.size())
        Warn("the level order has " + std::to_string(rows.size()) + " rows for " +
             std::to_string(currentUniverseDatasList.size()) + " universes; the extra rows are ignored");
    for (size_t i = 0; i < rows.size() && i < currentUniverseDatasList.size(); ++i) {
        UniverseData* universe = currentUniverseDatasList[i].get();
        if (universe == nullptr) continue;
        // Speeds have to move first: ResortTopSpeeds reads the old order of the levels, which
        // RefillFromRow replaces.
        if (config.ResortMaxSpeedWithLevel) ResortTopSpeeds(*universe, rows[i], i);
        RefillFromRow(*universe, rows[i], i);
    }
}

// Speeds belong to positions, not to levels. With levels A (100) and B (200) and the row B, A,
// level B moves to position 0 and takes 100, while A moves to position 1 and takes 200. All speeds
// are copied before the first write; writing straight away would give A 200 and then hand that
// same 200 to B.
void UniversesManager::ResortTopSpeeds(UniverseData& universe, const std::vector<LevelTheme>& row,
                                       size_t rowIndex) {
    // The speeds each position shows now, then every level takes those of its new position.
    std::vector<std::vector<int>> speedsByPosition;
    for (const LevelPtr& level : universe.levelDatasList) {
        std::vector<int> speeds;
        if (level)
            for (const auto& tier : level->GetEngineTierUpgradeDatasList())
                speeds.push_back(PlaneTopSpeeds::Get(tier.planeTemplate));
        // Pushed for a null level too, as an empty list, so that the index stays equal to the
        // position.
        speedsByPosition.push_back(std::move(speeds));
    }
    for (const LevelPtr& level : universe.levelDatasList) {
        if (!level) continue;
        // A theme listed twice in the row counts at its first place.
        auto found = std::find(row.begin(), row.end(), level->levelTheme);
        size_t position = static_cast<size_t>(found - row.begin());
        if (found == row.end() || position >= speedsByPosition.size()) {
            Warn("row " + std::to_string(rowIndex) + " of the level order has no place for the " +
                 EnumText::ToString(level->levelTheme) + " level; its top speeds stay");
            continue;
        }
        const std::vector<int>& speeds = speedsByPosition[position];
        auto tiers = level->GetEngineTierUpgradeDatasList();
        for (size_t j = 0; j < tiers.size(); ++j) {
            // Tiers pair up by index: a level with three tiers that moves to a position with two
            // takes two speeds and keeps its third.
            if (j >= speeds.size()) {
                Warn("the level at position " + std::to_string(position) + " has fewer engine tiers than '" +
                     level->levelName + "'; its higher tiers keep their top speeds");
                break;
            }
            PlaneTopSpeeds::Set(tiers[j].planeTemplate, speeds[j]);
        }
    }
}

// Levels are picked from allLevelsDatas, not from the universe itself, so a row can bring in a
// level from elsewhere, repeat one or change the universe's length. Where several levels share a
// theme, the first is taken. The new list is built aside and replaces the old one only when it
// holds something.
void UniversesManager::RefillFromRow(UniverseData& universe, const std::vector<LevelTheme>& row,
                                     size_t rowIndex) {
    std::vector<LevelPtr> refilled;
    for (LevelTheme theme : row) {
        auto match = std::find_if(allLevelsDatas.begin(), allLevelsDatas.end(),
                                  [theme](const LevelPtr& l) { return l && l->levelTheme == theme; });
        if (match == allLevelsDatas.end()) {
            Warn("row " + std::to_string(rowIndex) + " of the level order names the theme " +
                 EnumText::ToString(theme) + ", which no level has; skipped");
            continue;
        }
        refilled.push_back(*match);
    }
    if (refilled.empty()) {
        // An empty universe would leave the player nowhere to go.
        Warn("row " + std::to_string(rowIndex) +
             " of the level order gives no level; the universe keeps its order");
        return;
    }
    universe.levelDatasList = std::move(refilled);
}

int UniversesManager::LevelCounter() const {
    return persistentDataManager != nullptr ? persistentDataManager->CurrentLevelCounter() : 0;
}

IUniversesManager::LevelPtr UniversesManager::ActiveLevel() const {
    return scenesManager != nullptr ? scenesManager->GetActiveSceneLevelData() : nullptr;
}

int UniversesManager::GetUniverseDataIndex(const UniverseData* universeData) const {
    // Refused before the search, because null would match an empty slot in the list.
    if (universeData == nullptr) return -1;
    for (size_t i = 0; i < currentUniverseDatasList.size(); ++i)
        if (currentUniverseDatasList[i].get() == universeData) return static_cast<int>(i);
    return -1;
}

// Integer division: counters 0 to 5 give universe 0, 6 to 11 give universe 1.
int UniversesManager::GetCurrentUniverseDataIndex() const {
    return LevelCounter() / kLevelsPerUniverse;
}

int UniversesManager::GetAllLevelDatasAmount() const {
    int count = 0;
    for (const UniversePtr& universe : currentUniverseDatasList)
        if (universe) count += static_cast<int>(universe->levelDatasList.size());
    return count;
}

// For the levels A, B, A, C the result is all four, or A, B, C with uniqueOnly. Null entries are
// kept, since dropping them would shift the flat index of every later level; callers have to test
// for them.
std::vector<IUniversesManager::LevelPtr> UniversesManager::GetAllLevelDatasList(bool uniqueOnly) const {
    std::vector<LevelPtr> all;
    for (const UniversePtr& universe : currentUniverseDatasList) {
        if (!universe) continue;
        for (const LevelPtr& level : universe->levelDatasList) {
            if (uniqueOnly && IndexOf(all, level.get()) >= 0) continue;
            all.push_back(level);
        }
    }
    return all;
}

IUniversesManager::LevelPtr UniversesManager::GetLevelDataWithLevelIndex(int levelIndex) const {
    std::vector<LevelPtr> all = GetAllLevelDatasList(false);
    if (levelIndex < 0 || levelIndex >= static_cast<int>(all.size())) {
        Engine::Debug::LogError("[UniversesManager] no level at index " + std::to_string(levelIndex) +
                                " of " + std::to_string(all.size()));
        return nullptr;
    }
    return all[static_cast<size_t>(levelIndex)];
}

bool UniversesManager::LevelHasBeenReached(int levelIndex) const {
    return LevelCounter() >= levelIndex;
}

bool UniversesManager::LevelHasBeenReached(const LevelData* levelData) const {
    return LevelCounter() >= GetLevelDataTemplateLevelIndex(levelData);
}

IUniversesManager::UniversePtr UniversesManager::GetActiveSceneLevelDataUniverseData() const {
    LevelPtr active = ActiveLevel();
    return active ? GetLevelDataUniverseData(active.get()) : nullptr;
}

int UniversesManager::GetCurrentUniverseNumber() const {
    return GetCurrentUniverseDataIndex() + 1;
}

// With 30 levels in 5 universes and a counter of 65, 65 / 30 = 2 cycles are complete, so index 1
// becomes 1 + 2 * 5 = 11. An empty list counts as no cycles, which avoids a division by zero.
int UniversesManager::GetUniverseGlobalIndexFromUnivIndex(int univIndex) const {
    int levels = GetAllLevelDatasAmount();
    int cycles = levels > 0 ? LevelCounter() / levels : 0;
    return univIndex + cycles * static_cast<int>(currentUniverseDatasList.size());
}

// A level outside the flat list has index -1, so it reads as behind when the active index is 0 or
// more.
int UniversesManager::GetLevelPlacement(const LevelData* levelData) const {
    int index = GetLevelDataTemplateLevelIndex(levelData);
    int active = scenesManager != nullptr ? scenesManager->GetActiveSceneLevelIndex() : 0;
    if (index == active) return 0;
    return active < index ? 1 : -1;
}

std::vector<IUniversesManager::UniversePtr> UniversesManager::GetLoopedUniverseDatasList() const {
    const int count = static_cast<int>(currentUniverseDatasList.size());
    // With 5 universes, counters 24 to 29 give index 4, and (4 + 1) % 5 is 0, so the first
    // universe is added as a sixth entry. The test for an empty list must stay first, as it guards
    // the modulo.
    if (count == 0 || (GetCurrentUniverseDataIndex() + 1) % count != 0) return currentUniverseDatasList;
    std::vector<UniversePtr> looped = currentUniverseDatasList;
    looped.push_back(currentUniverseDatasList.front());
    return looped;
}

// Looks at every universe, not just the first one holding the level, so a repeated level counts if
// it closes any of them.
bool UniversesManager::ActiveSceneIsLastLeveInAUniverse() const {
    LevelPtr active = ActiveLevel();
    if (!active) return false;
    for (const UniversePtr& universe : currentUniverseDatasList)
        if (universe && !universe->levelDatasList.empty() && universe->levelDatasList.back() == active)
            return true;
    return false;
}

int UniversesManager::GetActiveSceneLevelDataIndexInUniverse() const {
    LevelPtr active = ActiveLevel();
    // VIP and event levels are answered before the lookup, so they never log the warning below.
    if (!active || active->IsVIPLevelData() || active->IsEventLevelData()) return 0;
    UniversePtr universe = GetLevelDataUniverseData(active.get());
    if (!universe) {
        Warn("the active level '" + active->levelName + "' is in no universe; its position reads 0");
        return 0;
    }
    return std::max(0, IndexOf(universe->levelDatasList, active.get()));
}

// Walks the universes in a circle, taking each one's levels off the counter. With two universes of
// 6 levels and a counter of 13, the remainder goes 7, 1, -5: two are completed and the third pass
// stops uncounted. A remainder of exactly 0 still counts the universe just finished, so a counter
// of 12 also gives 2.
int UniversesManager::GetCurrentCompletedUniversesAmount() const {
    int remainder = LevelCounter();
    if (remainder <= 0) return 0;
    // The loop below relies on this: it skips universes without levels and leaves the remainder as
    // it is, so with no levels at all it would never end.
    if (GetAllLevelDatasAmount() == 0) return 0;  // nothing to walk through: no universe completes
    int completed = 0;
    for (size_t i = 0;; i = (i + 1) % currentUniverseDatasList.size()) {
        const UniversePtr& universe = currentUniverseDatasList[i];
        int count = universe ? static_cast<int>(universe->levelDatasList.size()) : 0;
        if (count == 0) continue;
        remainder -= count;
        if (remainder < 0) break;
        ++completed;
        if (remainder == 0) break;
    }
    return completed;
}

IUniversesManager::UniversePtr UniversesManager::GetLevelDataUniverseData(const LevelData* levelData) const {
    if (levelData == nullptr) return nullptr;
    for (const UniversePtr& universe : currentUniverseDatasList)
        if (universe && IndexOf(universe->levelDatasList, levelData) >= 0) return universe;
    return nullptr;
}

std::vector<std::string> UniversesManager::GetUnlockedHangarPlaneTemplatesList() const {
    std::vector<std::string> planes;
    const int counter = LevelCounter();
    std::vector<LevelPtr> all = GetAllLevelDatasList(false);
    std::vector<LevelPtr> unique = GetAllLevelDatasList(true);
    // The position comes from the full list, because the counter walks that one. In A, B, A, C
    // level C sits at 3; its place in the unique list is 2, which would unlock its plane one level
    // early.
    for (const LevelPtr& level : unique)
        if (level && counter >= IndexOf(all, level.get())) planes.push_back(level->hangarPlaneTemplate);
    return planes;
}

std::vector<IUniversesManager::LevelPtr> UniversesManager::GetAllBeatenLevelDatasList() const {
    std::vector<LevelPtr> beaten;
    const int counter = LevelCounter();
    std::vector<LevelPtr> all = GetAllLevelDatasList(false);
    // Judged by the level's first position, so repeats count as beaten together: in A, B, A, C a
    // counter of 1 returns A twice.
    for (const LevelPtr& level : all)
        if (level && IndexOf(all, level.get()) < counter) beaten.push_back(level);
    return beaten;
}

IUniversesManager::LevelPtr UniversesManager::GetLevelDataWithHangarPlaneTemplate(
    std::string_view plane) const {
    for (const LevelPtr& level : GetAllLevelDatasList(false))
        if (level && level->hangarPlaneTemplate == plane) return level;
    return nullptr;
}

IUniversesManager::LevelPtr UniversesManager::GetLevelDataWithPlaneSkinData(
    std::string_view planeSkinData) const {
    for (const LevelPtr& level : GetAllLevelDatasList(false))
        if (level && level->planeSkinData == planeSkinData) return level;
    return nullptr;
}

int UniversesManager::GetLevelDataTemplateLevelIndex(const LevelData* levelDataTemplate) const {
    if (levelDataTemplate == nullptr) return -1;
    return IndexOf(GetAllLevelDatasList(false), levelDataTemplate);
}

float UniversesManager::GetCurrentLevelDistanceOverAttempt() const {
    if (persistentDataManager == nullptr || scenesManager == nullptr) return 0.0f;
    int attempts = persistentDataManager->GetCurrentLevelAttemptCount();
    if (attempts <= 0) return 0.0f;  // before the first flight of the universe
    float best = persistentDataManager->GetLevelCurrentBestDistance(scenesManager->GetActiveScenePath());
    // A best distance of 1200 after 4 attempts gives 300.
    return best / static_cast<float>(attempts);
}

// Returns a raw pointer and passes on no ownership: it stays valid only as long as something, such
// as the list of universes, still holds the universe.
const UniverseData* UniversesManager::GetLevelDataUniverseData(const LevelData& level) {
    return static_cast<const UniversesManager*>(this)->GetLevelDataUniverseData(&level).get();
}

// The cast to const selects the other overload, which does the search. Both take the same
// argument, so without it this method would call itself without end.
int UniversesManager::GetUniverseDataIndex(const UniverseData* universe) {
    return static_cast<const UniversesManager*>(this)->GetUniverseDataIndex(universe);
}

int UniversesManager::GetLevelDataIndex(const LevelData& level) {
    return GetLevelDataTemplateLevelIndex(&level);
}

int UniversesManager::GetCurrentLevelCounter() {
    return LevelCounter();
}

}  // namespace Game::Managers::Universes
