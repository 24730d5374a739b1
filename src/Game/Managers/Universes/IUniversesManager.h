#pragma once
// The universes of levels in play order and where the player stands in them. Everything but the
// universes themselves is computed from the save game's level counter at each call: the counter
// counts levels completed over the whole game, the universe is the counter divided by 6, and the
// flat list (every universe's levels, concatenated) is what the counter walks through. A level
// listed twice is always found at its first position.
//
// "The active level" below is the scene manager's active-scene level: the level whose scene is
// loaded, else the level of the current counter.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Data/LevelData.h"
#include "Game/Data/UniverseData.h"

namespace Game::Managers::Universes {

class IUniversesManager {
public:
    using LevelPtr = std::shared_ptr<Data::LevelData>;
    using UniversePtr = std::shared_ptr<Data::UniverseData>;

    virtual ~IUniversesManager() = default;

    /// Index among the universes in use, -1 when absent.
    virtual int GetUniverseDataIndex(const Data::UniverseData* universeData) const = 0;
    /// Level counter / 6; it keeps growing after the last universe.
    virtual int GetCurrentUniverseDataIndex() const = 0;
    /// Levels in the flat list, duplicates counted.
    virtual int GetAllLevelDatasAmount() const = 0;
    /// A new flat list; uniqueOnly keeps each level at its first occurrence only.
    virtual std::vector<LevelPtr> GetAllLevelDatasList(bool uniqueOnly) const = 0;
    /// The flat list's level at levelIndex; null (logged) outside the list.
    virtual LevelPtr GetLevelDataWithLevelIndex(int levelIndex) const = 0;
    /// The counter is at least levelIndex.
    virtual bool LevelHasBeenReached(int levelIndex) const = 0;
    /// The counter is at least the level's flat index (true for a level not in the list).
    virtual bool LevelHasBeenReached(const Data::LevelData* levelData) const = 0;
    /// The universe of the active level, or null.
    virtual UniversePtr GetActiveSceneLevelDataUniverseData() const = 0;
    virtual int GetCurrentUniverseNumber() const = 0;
    /// univIndex plus the completed cycles through every universe times their count.
    virtual int GetUniverseGlobalIndexFromUnivIndex(int univIndex) const = 0;
    /// 0 when the level is the active one, 1 when it lies ahead, -1 when behind.
    virtual int GetLevelPlacement(const Data::LevelData* levelData) const = 0;
    virtual const std::vector<UniversePtr>& GetUniverseDatasList() const = 0;
    /// The universes, with the first once more at the end while the current universe is the
    /// last of a cycle.
    virtual std::vector<UniversePtr> GetLoopedUniverseDatasList() const = 0;
    virtual bool ActiveSceneIsLastLeveInAUniverse() const = 0;
    /// Position of the active level in its universe; 0 on VIP and live-event levels.
    virtual int GetActiveSceneLevelDataIndexInUniverse() const = 0;
    virtual int GetCurrentCompletedUniversesAmount() const = 0;
    /// The first universe holding that very level, or null.
    virtual UniversePtr GetLevelDataUniverseData(const Data::LevelData* levelData) const = 0;
    /// The hangar plane template of every reached level, each level once, in order.
    virtual std::vector<std::string> GetUnlockedHangarPlaneTemplatesList() const = 0;
    /// The beaten levels of the flat list, duplicates kept.
    virtual std::vector<LevelPtr> GetAllBeatenLevelDatasList() const = 0;
    virtual LevelPtr GetLevelDataWithHangarPlaneTemplate(std::string_view hangarPlaneTemplate) const = 0;
    virtual LevelPtr GetLevelDataWithPlaneSkinData(std::string_view planeSkinData) const = 0;
    /// The level's flat index, -1 when absent.
    virtual int GetLevelDataTemplateLevelIndex(const Data::LevelData* levelDataTemplate) const = 0;
    /// The active level's best distance per flight in the current universe (0 before the first).
    virtual float GetCurrentLevelDistanceOverAttempt() const = 0;
};

}  // namespace Game::Managers::Universes
