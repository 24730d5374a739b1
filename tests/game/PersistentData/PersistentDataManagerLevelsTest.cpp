/*
 * Checks how the manager finds level records, counts flights and handles upgrade levels. A scene
 * path resolves to a record in the regular, VIP or event list, and the same lookup sets what
 * IsEvent() reports, so the order of lookups matters. The tests call the manager after Start() and
 * compare its live record with the file, which shows which calls save and which only change
 * memory. The replay flag and the active scene also steer the results: replaying freezes the
 * attempt counters and changes what the upgrade getters return.
 */
#include "PersistentDataManagerFixture.h"

namespace PersistentDataTest {

// Addresses are compared rather than values: freshly sized records may hold equal contents, and
// the lookup has to return the entry inside the list, not a copy or a neighbour.
TEST_F(ManagerTest, ScenePathsSelectTheirLevelRecord) {
    services.events = {"Levels/Event_1", "levels/shared"};  // also a VIP level, other case
    Start();
    PersistentData& d = manager->persistentData();
    // The path is both an event and a VIP level, and the VIP record wins. The match ignores case,
    // as "levels/shared" in the event list still counts.
    EXPECT_EQ(&manager->GetLevelDataWithLevelScenePath("Levels/Shared"), &d.levelVIPDatasList[1]);
    EXPECT_TRUE(manager->IsEvent());  // the event lookup still ran
    EXPECT_EQ(&manager->GetLevelDataWithLevelScenePath("LEVELS/LEVEL_3"), &d.levelDatasList[2]);
    // A regular level clears the event flag that the shared path left on.
    EXPECT_FALSE(manager->IsEvent());
    // The list must hold a record before index 0 is used below, because the two arguments of
    // EXPECT_EQ may be evaluated in either order.
    manager->UpdateEventLevelDatasListSize();
    EXPECT_EQ(&manager->GetLevelDataWithLevelScenePath("Levels/Event_1"), &d.levelEventDatasList[0]);
    EXPECT_TRUE(manager->IsEvent());
    // The hangar is no level: the first regular record.
    EXPECT_EQ(&manager->GetLevelDataWithLevelScenePath("Scenes/Hangar"), &d.levelDatasList[0]);
    EXPECT_FALSE(manager->IsEvent());
}

TEST_F(ManagerTest, AnEventLevelWithoutItsRecordGetsOneInsteadOfAReadPastTheEnd) {
    Start();
    Engine::Debug::SetConsoleEnabled(false);
    // The event list was never sized: the lookup adds the record it needs.
    PersistentData::LevelData& level = manager->GetLevelDataWithLevelScenePath("Levels/Event_1");
    EXPECT_EQ(manager->persistentData().levelEventDatasList.size(), 1u);
    // The reference has to point into the grown list; a temporary or a copy would lose whatever a
    // caller writes through it.
    EXPECT_EQ(&level, &manager->persistentData().levelEventDatasList[0]);
}

TEST_F(ManagerTest, LevelProgressAndFlights) {
    Start();
    // Two flights take each counter checked below from 0 to 2. They change memory only, so the
    // file still reads 0.
    manager->AddAttemptCountLevel();
    manager->AddAttemptCountLevel();
    const PersistentData& d = manager->persistentData();
    EXPECT_EQ(d.attemptcountLevel, 2);
    EXPECT_EQ(d.attemptcountLevelSinceBestDistance, 2);
    EXPECT_EQ(d.attemptsToBestDistance, 2);
    EXPECT_EQ(d.TotalFlightAttemptCount, 2);
    EXPECT_EQ(manager->GetCurrentMapAttemptCount(), 2);
    EXPECT_EQ(FileRecord().attemptcountLevel, 0);  // no save

    // A new best distance is stored with its progress, restarts the count of attempts since the
    // best, and saves. That save writes the whole record, including the two flights counted above.
    manager->SetLevelCurrentBestDistance(120.5f, "Levels/Level_1", 0.4f);
    EXPECT_EQ(manager->GetLevelCurrentBestDistance("Levels/Level_1"), 120.5f);
    EXPECT_EQ(manager->GetLevelCurrentProgress("Levels/Level_1"), 0.4f);
    EXPECT_EQ(d.attemptcountLevelSinceBestDistance, 0);
    EXPECT_TRUE(FileIsCurrent());

    manager->ResetAttemptsToBestDistance();
    // The reset value is -1, not 0, so the next attempt brings the counter to 0 instead of 1.
    EXPECT_EQ(manager->GetAttemptsToBestDistance(), -1);
    manager->AddAttemptCountLevel();
    EXPECT_EQ(manager->GetAttemptsToBestDistance(), 0);

    manager->SetReplayingLevelFromHangar(true);
    // This has to be a copy: d is a reference to the live record, and comparing it with itself
    // would prove nothing.
    PersistentData before = d;
    manager->AddAttemptCountLevel();
    EXPECT_TRUE(d == before);
    manager->SetReplayingLevelFromHangar(false);

    // Three flights counted so far (two, then one after the reset); the replayed one was left out.
    // Only the counter's return to 0 makes the next attempt a first one.
    EXPECT_FALSE(manager->IsFirstLevelAttempt());
    manager->ResetAttemptCountLevel();
    EXPECT_EQ(d.attemptcountLevel, 0);
    EXPECT_EQ(d.dynamicDifficultyLastUpdateAttemptcountLevel, 0);
    EXPECT_TRUE(manager->IsFirstLevelAttempt());

    manager->SetDynamicDifficultyLevel(2);
    EXPECT_EQ(manager->DynamicDifficultyLevel(), 2);
    // The argument asks for a reset: false adds one to the streak, true sets it to 0. The calls
    // here give 1, 2, 0.
    manager->SetConsecutiveHighScores(false);
    manager->SetConsecutiveHighScores(false);
    EXPECT_EQ(manager->GetConsecutiveHighScores(), 2);
    manager->SetConsecutiveHighScores(true);
    EXPECT_EQ(manager->GetConsecutiveHighScores(), 0);
    manager->SetPlayerIndexSkill(3);
    // The skill index is kept in two places, PlayerPrefs and the save file, and both must be
    // updated together.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("PS_SKILL_INDEX"), 3);
    EXPECT_EQ(FileRecord().playerSkillIndex, 3);

    manager->UnlockAllLevels();
    // There are three regular levels, so the last index is 2.
    EXPECT_EQ(manager->CurrentLevelIndex(), 2);
    manager->IncreaseCurrentLevelCounter();
    EXPECT_EQ(FileRecord().currentLevelCounter, 1);
}

TEST_F(ManagerTest, ResettingALevelKeepsItsCollectiblesRecordWithoutSaving) {
    Start();
    // Held across the reset on purpose. ResetLevelData has to empty this record in place, since
    // replacing it would leave such references pointing at the wrong object.
    auto& collectibles = manager->GetLevelCollectiblesData("Levels/Level_2");
    collectibles.Groups.push_back({Game::Features::Collectibles::CollectibleItemGroupIdEnum::Group1, {4}});
    manager->SetUpgradeLevel(UpgradeType::Rocket, 2, "Levels/Level_2");
    std::string saved = FileBytes();
    manager->ResetLevelData("Levels/Level_2");
    EXPECT_EQ(&manager->GetLevelCollectiblesData("Levels/Level_2"), &collectibles);
    EXPECT_TRUE(collectibles.Groups.empty());
    // -1 is the rocket level of a new record, so the reset goes back to that and not to 0.
    EXPECT_EQ(manager->persistentData().levelDatasList[1].rocketLevel, -1);
    // The file still holds the old level data until some later call saves.
    EXPECT_EQ(FileBytes(), saved);
}

TEST_F(ManagerTest, SlingshotUpgradesMoveTheRunningTotal) {
    Start();
    const std::string path = "Levels/Level_2";
    // Done before subscribing, so the list of changes below holds only what follows: 2 + 1 = 3.
    manager->SetUpgradeLevel(UpgradeType::Slingshot, 2, path);
    EXPECT_EQ(manager->SlingshotLevel(), 2);
    std::vector<UpgradeType> changed;
    Engine::Subscription sub =
        manager->OnUpgradeLevelChanged.Subscribe([&](UpgradeType t) { changed.push_back(t); });
    Engine::LogCapture log;
    manager->AddUpgradeLevel(UpgradeType::Slingshot, 1, path);
    EXPECT_EQ(manager->SlingshotLevel(), 3);
    EXPECT_EQ(manager->GetUpgradeLevel(UpgradeType::Slingshot, path), 3);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "AddUpgradeLevel current upgradeLevelChanged 33"));
    EXPECT_TRUE(FileIsCurrent());
    std::string saved = FileBytes();
    // Setting the level it already has raises no event and writes nothing, so the one entry comes
    // from AddUpgradeLevel.
    manager->SetUpgradeLevel(UpgradeType::Slingshot, 3, path);
    EXPECT_EQ(changed, std::vector<UpgradeType>{UpgradeType::Slingshot});
    EXPECT_EQ(FileBytes(), saved);
    EXPECT_EQ(manager->GetDisplayingUpgradeLevel(UpgradeType::Slingshot), 3);

    manager->SetReplayingLevelFromHangar(true);
    // While replaying, the getter answers 20 whatever is stored: Slingshot holds 3 here and Engine
    // was not set in this test. The stored value stays readable through GetUpgradeLevelOnMap,
    // which takes no path and therefore needs the active scene set.
    EXPECT_EQ(manager->GetUpgradeLevel(UpgradeType::Slingshot, path), 20);
    EXPECT_EQ(manager->GetUpgradeLevel(UpgradeType::Engine, path), 20);
    services.activeScene = path;
    EXPECT_EQ(manager->GetUpgradeLevelOnMap(UpgradeType::Slingshot), 3);
}

TEST_F(ManagerTest, IncomeLevelIsGlobalAndCreditsTheLevelOnlyForGains) {
    Start();
    const std::string path = "Levels/Level_1";
    manager->SetIncomeLevel(4);
    // The global level goes from 4 to 5, and the gain of 1 is credited to this level's record.
    manager->SetUpgradeLevel(UpgradeType::Income, 5, path);
    EXPECT_EQ(manager->persistentData().levelDatasList[0].incomeLevel, 1);
    EXPECT_EQ(manager->IncomeLevel(), 5);
    // A drop changes the global level to 0 but takes nothing back from the level's credit of 1.
    manager->SetUpgradeLevel(UpgradeType::Income, 0, path);
    EXPECT_EQ(manager->persistentData().levelDatasList[0].incomeLevel, 1);
    // Income ignores the path: Level_3 reports the global 0. GetUpgradeLevelOnMap below returns
    // the level's own credit instead.
    EXPECT_EQ(manager->GetUpgradeLevel(UpgradeType::Income, "Levels/Level_3"), 0);
    services.activeScene = path;
    EXPECT_EQ(manager->GetUpgradeLevelOnMap(UpgradeType::Income), 1);

    manager->SetUpgradeLevel(UpgradeType::GoldenWings, 0, path);
    EXPECT_EQ(manager->GetCurrentLevelUpgradeLevel(UpgradeType::GoldenWings), 0);
    Engine::Debug::SetConsoleEnabled(false);
    Engine::LogCapture log;
    // Rocket has no displayed level, so the answer is 0 plus a logged error. LogCapture still
    // receives the message with the console off.
    EXPECT_EQ(manager->GetDisplayingUpgradeLevel(UpgradeType::Rocket), 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Invalid upgrade type"));
}

TEST_F(ManagerTest, UpgradingToTheNextTierStepsOneLevelAtATime) {
    Start();
    const std::string path = "Levels/Level_1";
    services.activeScene = path;
    // The tier is computed from the live level, so it reacts to each step: levels 3 and 4 give
    // tier 0, level 5 gives tier 1. That makes two steps and two events.
    services.tier = [&](UpgradeType type) { return manager->GetUpgradeLevel(type, path) / 5; };
    manager->SetUpgradeLevel(UpgradeType::Engine, 3, path);
    int events = 0;
    Engine::Subscription sub = manager->OnUpgradeLevelChanged.Subscribe([&](UpgradeType) { ++events; });
    manager->AddUpgradeLevelUntilNextTier(UpgradeType::Engine, path);
    EXPECT_EQ(manager->GetUpgradeLevel(UpgradeType::Engine, path), 5);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(manager->EngineLevel(), 5);

    // At the last tier (the tier stays put) it stops instead of hanging.
    Engine::Debug::SetConsoleEnabled(false);
    services.tier = [](UpgradeType) { return 3; };
    manager->AddUpgradeLevelUntilNextTier(UpgradeType::Engine, path);
    // With a tier that stays at 3 the loop needs its own limit; at most 100 steps may be taken
    // from level 5.
    EXPECT_LE(manager->GetUpgradeLevel(UpgradeType::Engine, path), 5 + 100);
    manager->SetReplayingLevelFromHangar(true);
    // Cleared because the capped run above raised events too. During a replay the call takes a
    // single step and ends.
    events = 0;
    manager->AddUpgradeLevelUntilNextTier(UpgradeType::Engine, path);
    EXPECT_EQ(events, 1);
}

}  // namespace PersistentDataTest
