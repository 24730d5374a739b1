#pragma once
// The scene flow: the three level lists (regular, VIP, live event), levels found by scene path and
// by level counter, the move between scenes behind the loading bar, and the step to the next
// level after a finish line. Level indices are positions in the list of the level's kind.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Data/LevelData.h"

namespace Game::Managers::Scenes {

class IScenesManager {
public:
    using LevelPtr = std::shared_ptr<Data::LevelData>;
    using LevelList = std::vector<LevelPtr>;

    virtual ~IScenesManager() = default;

    virtual const LevelList& DefaultLevelDatasList() const = 0;
    virtual const LevelList& CurrentVIPLevelDatasList() const = 0;
    virtual const LevelList& EventLevelDatasList() const = 0;
    virtual LevelPtr LevelBeforeEnteringVIPLevelLevelData() const = 0;
    virtual void SetLevelBeforeEnteringVIPLevelLevelData(LevelPtr level) = 0;
    virtual bool ShouldEnableVIPLevelSelectMenuAfterLoadingLevel() const = 0;
    virtual void SetShouldEnableVIPLevelSelectMenuAfterLoadingLevel(bool value) = 0;
    /// The scene path looked up last belongs to a live-event level.
    virtual bool IsEvent() const = 0;

    /// Stops the scene change under way and reloads the active scene without the loading screen.
    virtual void ResetScene() = 0;
    virtual std::string GetActiveScenePath() const = 0;
    /// Appends a live-event level, flags it and grows the save game's event records.
    virtual void AddEventSceneData(LevelPtr eventLevelData) = 0;
    /// Changes scene, behind the loading bar when useLoadingScreen. An unknown scene is logged
    /// and the current one kept.
    virtual void GoToScene(std::string_view sceneNameOrPath, bool useLoadingScreen) = 0;
    virtual int GetActiveSceneLevelIndex() = 0;
    /// Position in the VIP, event or regular list chosen by the path; 0 when no level has it.
    virtual int GetLevelIndexWithLevelScenePath(std::string_view levelScenePath) = 0;
    /// Loads a level whose content is present, behind the loading bar.
    virtual void GoToLoadedLevel(LevelPtr levelData) = 0;
    /// Completes the finished level: universe reset when it was the last of one, tickets,
    /// counter, then the next level.
    virtual void GoToNextLevel() = 0;
    virtual void GoToCurrentLevelCounterLevel() = 0;
    virtual void GoToLevelIndexLevel(int levelIndex) = 0;
    /// A level with a content bundle goes through the content download first.
    virtual void GoToLevel(LevelPtr levelData) = 0;
    /// Level counter modulo the number of regular levels.
    virtual int GetLevelIndexWithCurrentLevelCounter() = 0;
    virtual LevelPtr GetLevelDataWithLevelScenePath(std::string_view levelScenePath) const = 0;
    /// The level of the active scene, else the regular level of the counter; null without levels.
    virtual LevelPtr GetActiveSceneLevelData() const = 0;
    virtual LevelPtr GetLevelDataWithLevelCounter(int levelCounter) const = 0;
    /// "VIP n", "Event n" or n, the 1-based index in the level's list.
    virtual std::string GetActiveLevelID() = 0;
    virtual bool ActiveSceneIsVIPLevel() const = 0;
    virtual bool ActiveSceneIsEventLevel() const = 0;
    virtual void SetTrackScenePerformanceState(bool state) = 0;
};

}  // namespace Game::Managers::Scenes
