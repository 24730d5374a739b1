/*
 * Gives level code a scenes manager without loading a scene. A test writes the active path and
 * level straight into the public fields, and the const getters hand them back on the next call.
 * The setters and scene changes do nothing, so this state moves only when the test writes it.
 */
#pragma once
// A scene flow that only knows the active scene's path and level.

#include "Game/Managers/Scenes/IScenesManager.h"

namespace LevelGameplayTest {

class FakeScenes : public Game::Managers::Scenes::IScenesManager {
public:
    std::string activeScene = "Scenes/Level_1";
    LevelPtr activeLevel;
    // Backs the three list getters. They return a reference, so the list must be a member that
    // outlives the call, not a temporary.
    LevelList empty;

    const LevelList& DefaultLevelDatasList() const override { return empty; }
    const LevelList& CurrentVIPLevelDatasList() const override { return empty; }
    const LevelList& EventLevelDatasList() const override { return empty; }
    LevelPtr LevelBeforeEnteringVIPLevelLevelData() const override { return nullptr; }
    void SetLevelBeforeEnteringVIPLevelLevelData(LevelPtr) override {}
    bool ShouldEnableVIPLevelSelectMenuAfterLoadingLevel() const override { return false; }
    void SetShouldEnableVIPLevelSelectMenuAfterLoadingLevel(bool) override {}
    bool IsEvent() const override { return false; }
    void ResetScene() override {}
    std::string GetActiveScenePath() const override { return activeScene; }
    void AddEventSceneData(LevelPtr) override {}
    void GoToScene(std::string_view, bool) override {}
    int GetActiveSceneLevelIndex() override { return 0; }
    int GetLevelIndexWithLevelScenePath(std::string_view) override { return 0; }
    void GoToLoadedLevel(LevelPtr) override {}
    void GoToNextLevel() override {}
    void GoToCurrentLevelCounterLevel() override {}
    void GoToLevelIndexLevel(int) override {}
    void GoToLevel(LevelPtr) override {}
    int GetLevelIndexWithCurrentLevelCounter() override { return 0; }
    // The path is ignored, as the counter is below: both lookups yield the same activeLevel as the
    // active scene's getter, so a change to that level's fields shows through all three.
    LevelPtr GetLevelDataWithLevelScenePath(std::string_view) const override { return activeLevel; }
    LevelPtr GetActiveSceneLevelData() const override { return activeLevel; }
    LevelPtr GetLevelDataWithLevelCounter(int) const override { return activeLevel; }
    std::string GetActiveLevelID() override { return "1"; }
    bool ActiveSceneIsVIPLevel() const override { return false; }
    bool ActiveSceneIsEventLevel() const override { return false; }
    void SetTrackScenePerformanceState(bool) override {}
};

}  // namespace LevelGameplayTest
