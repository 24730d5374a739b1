// Where the level counter puts the player: universe index, number, global index, completed
// universes and the looped universe list; levels listed twice; the remote level order by theme,
// with top speeds kept by position; and level-order data outside its limits.

#include <gtest/gtest.h>

#include "../Support/ProgressionFixture.h"

namespace ProgressionTest {
namespace {

using Game::Features::LevelOrder::Config::LevelOrderConfig;
using Game::Managers::Universes::PlaneTopSpeeds;

class UniversesManagerTest : public ProgressionFixture {};

TEST_F(UniversesManagerTest, TheLevelCounterGivesUniverseNumberCyclesAndTheLoopedList) {
    // Three universes of six levels make a cycle of 18, so the index is the counter divided by 6
    // and keeps growing: 17 gives 2, 18 gives 3, 36 gives 6.
    MakeUniverses(3, 6);
    Start();
    struct Case {
        int counter, index, number, globalOfFirst, loopedCount;
    };
    // The global index of the first universe is three for each finished cycle: 0 up to counter 17,
    // 3 from 18, 6 from 36. The looped list has a fourth entry while the player is in the last
    // universe of a cycle, as at 17 and 35.
    for (Case c : {Case{0, 0, 1, 0, 3}, Case{17, 2, 3, 0, 4}, Case{18, 3, 4, 3, 3}, Case{35, 5, 6, 3, 4},
                   Case{36, 6, 7, 6, 3}}) {
        SetCounter(c.counter);
        SCOPED_TRACE("counter " + std::to_string(c.counter));
        EXPECT_EQ(universesManager->GetCurrentUniverseDataIndex(), c.index);
        EXPECT_EQ(universesManager->GetCurrentUniverseNumber(), c.number);
        EXPECT_EQ(universesManager->GetUniverseGlobalIndexFromUnivIndex(0), c.globalOfFirst);
        auto looped = universesManager->GetLoopedUniverseDatasList();
        // Stops the test on a wrong size, so back() below is not called on an empty list.
        ASSERT_EQ(static_cast<int>(looped.size()), c.loopedCount);
        if (c.loopedCount == 4) {
            EXPECT_EQ(looped.back(), universes.front()) << "the first universe once more";
        }
    }
}

TEST_F(UniversesManagerTest, CompletedUniversesCountTheUniversesThatWereFinished) {
    MakeUniverses(2, 6);
    Start();
    // The count goes on rising past the last universe: 25 / 6 gives 4 although only two exist. A
    // negative counter counts as nothing finished.
    for (auto [counter, completed] : std::vector<std::pair<int, int>>{
             {-3, 0}, {0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {13, 2}, {18, 3}, {25, 4}}) {
        SetCounter(counter);
        EXPECT_EQ(universesManager->GetCurrentCompletedUniversesAmount(), completed) << "counter " << counter;
    }
}

TEST_F(UniversesManagerTest, UniversesOfDifferentSizesAreWalkedInTurn) {
    MakeUniverses(2, 6);
    // Shortened before Start, so the manager sees the uneven sizes from the beginning.
    universes[1]->levelDatasList.resize(3);  // 6 + 3 levels
    Start();
    // The sizes are taken off in turn: 6 levels finish the first universe, 9 the second and 9 + 6
    // = 15 the first again. Dividing by a fixed size would fail at 9, since 9 / 6 is still 1.
    for (auto [counter, completed] :
         std::vector<std::pair<int, int>>{{6, 1}, {8, 1}, {9, 2}, {14, 2}, {15, 3}}) {
        SetCounter(counter);
        EXPECT_EQ(universesManager->GetCurrentCompletedUniversesAmount(), completed) << "counter " << counter;
    }
}

TEST_F(UniversesManagerTest, WithoutLevelsTheCounterQuestionsAnswerWithoutLooping) {
    // A universe with no levels makes the total zero. Dividing by it, or taking off universe sizes
    // until the counter of 7 is used up, would fail or not end, so the manager has to answer 0 by
    // itself.
    universes.push_back(std::make_shared<UniverseData>());
    Start();
    SetCounter(7);
    EXPECT_EQ(universesManager->GetCurrentCompletedUniversesAmount(), 0);
    EXPECT_EQ(universesManager->GetUniverseGlobalIndexFromUnivIndex(0), 0);
    EXPECT_EQ(universesManager->GetLevelDataWithLevelIndex(0), nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "no level at index 0"));
    EXPECT_EQ(scenesManager->GetActiveSceneLevelData(), nullptr);
}

TEST_F(UniversesManagerTest, ReachedLevelsFollowTheCounter) {
    MakeUniverses(1, 6);
    Start();
    // A level is reached when its index is at most the counter, and beaten when its index is below
    // it. At counter 0 the first level is therefore reached, and its plane unlocked, while nothing
    // is beaten yet.
    EXPECT_TRUE(universesManager->LevelHasBeenReached(0)) << "a fresh install has reached the first level";
    EXPECT_FALSE(universesManager->LevelHasBeenReached(1));
    EXPECT_TRUE(universesManager->GetAllBeatenLevelDatasList().empty());
    EXPECT_EQ(universesManager->GetUnlockedHangarPlaneTemplatesList(),
              std::vector<std::string>{"U1L1_Hangar"});
    SetCounter(1);
    EXPECT_TRUE(universesManager->LevelHasBeenReached(1));
    EXPECT_TRUE(universesManager->LevelHasBeenReached(pool[1].get()));
    EXPECT_EQ(universesManager->GetAllBeatenLevelDatasList(), std::vector<LevelPtr>{pool[0]});
    // The missing index of -1 lies below any counter from zero up, so such a level passes the
    // comparison.
    EXPECT_TRUE(universesManager->LevelHasBeenReached(MakeLevel("Elsewhere", LevelTheme::Zoo).get()))
        << "a level in no universe has index -1";
}

TEST_F(UniversesManagerTest, ALevelInTwoUniversesIsFoundAtItsFirstPosition) {
    MakeUniverses(2, 3);
    LevelPtr shared = universes[0]->levelDatasList[1];
    // The second universe now holds indices 3 to 6, with the shared level at both 1 and 6. Looking
    // up index 6 gives the level, but looking up the level gives index 1.
    universes[1]->levelDatasList.push_back(shared);  // 3 + 4 levels
    Start();
    EXPECT_EQ(universesManager->GetAllLevelDatasAmount(), 7);
    EXPECT_EQ(universesManager->GetAllLevelDatasList(true).size(), 6u);
    EXPECT_EQ(universesManager->GetLevelDataTemplateLevelIndex(shared.get()), 1);
    EXPECT_EQ(universesManager->GetLevelDataUniverseData(shared.get()), universes[0]);
    EXPECT_EQ(universesManager->GetLevelDataWithLevelIndex(6), shared);
    // At counter 2 the shared level is beaten through its first index, 1. Its second entry, at 6,
    // is judged by that same index, so it is listed again although the counter has not got that
    // far.
    SetCounter(2);
    EXPECT_EQ(universesManager->GetAllBeatenLevelDatasList(),
              (std::vector<LevelPtr>{pool[0], shared, shared}))
        << "each occurrence of a beaten level is listed";
    EXPECT_EQ(universesManager->GetUnlockedHangarPlaneTemplatesList().size(), 3u) << "each level once";
}

TEST_F(UniversesManagerTest, TheActiveLevelsPlaceInItsUniverse) {
    MakeUniverses(2, 6);
    Start();
    Enter(pool[5]);
    EXPECT_TRUE(universesManager->ActiveSceneIsLastLeveInAUniverse());
    EXPECT_EQ(universesManager->GetActiveSceneLevelDataIndexInUniverse(), 5);
    EXPECT_EQ(universesManager->GetActiveSceneLevelDataUniverseData(), universes[0]);
    EXPECT_EQ(universesManager->GetLevelPlacement(pool[5].get()), 0);
    EXPECT_EQ(universesManager->GetLevelPlacement(pool[7].get()), 1);
    EXPECT_EQ(universesManager->GetLevelPlacement(pool[2].get()), -1);
    // Level 8 overall is at index 8 - 6 = 2 in the second universe.
    Enter(pool[8]);
    EXPECT_FALSE(universesManager->ActiveSceneIsLastLeveInAUniverse());
    EXPECT_EQ(universesManager->GetActiveSceneLevelDataIndexInUniverse(), 2);
}

TEST_F(UniversesManagerTest, DistanceOverAttemptsIsZeroBeforeTheFirstFlight) {
    MakeUniverses(1, 6);
    Start();
    Enter(pool[0]);
    // With no attempts yet there is nothing to divide by, so the answer is zero instead of a
    // division by zero.
    EXPECT_EQ(universesManager->GetCurrentLevelDistanceOverAttempt(), 0.0f);
    manager->SetLevelCurrentBestDistance(300.0f, pool[0]->scenePath, 0.5f);
    manager->AddAttemptCountLevel();
    manager->AddAttemptCountLevel();
    // A best distance of 300 over two attempts is 150. Both are stored for the level that Enter
    // made active.
    EXPECT_FLOAT_EQ(universesManager->GetCurrentLevelDistanceOverAttempt(), 150.0f);
}

// SetUp leaves out Start, because the order is applied there: each test has to fill in its rows
// and flags first and then call Start itself.
class LevelOrderTest : public UniversesManagerTest {
protected:
    /// Universe 0 ordered [Sabana, City, Farm, ...]; each plane template shows 100 km/h times its
    /// level's position plus its tier.
    void SetUp() override {
        UniversesManagerTest::SetUp();
        MakeUniverses(2, 6);
        // The first level's tier 1 shows 101 and the second level's tier 3 shows 203, so a number
        // tells both the position and the tier it came from. The table is static, and each set-up
        // writes these entries again.
        for (size_t p = 0; p < universes[0]->levelDatasList.size(); ++p)
            for (int k = 1; k <= 6; ++k)
                PlaneTopSpeeds::Set(universes[0]->levelDatasList[p]->levelName + "_Tier" + std::to_string(k),
                                    static_cast<int>(100 * (p + 1) + k));
    }
    static std::vector<LevelTheme> Themes(const UniversePtr& universe) {
        std::vector<LevelTheme> themes;
        for (const auto& level : universe->levelDatasList) themes.push_back(level->levelTheme);
        return themes;
    }
    // Fills the row up to six with the themes now standing at the remaining positions. The themes
    // passed in therefore have to be a reordering of the same number of leading positions, or one
    // would appear twice and another be missing. It reads the present order, so it is called
    // before Start.
    std::vector<LevelTheme> Row(std::initializer_list<LevelTheme> first) const {
        std::vector<LevelTheme> row = first;
        for (size_t p = row.size(); p < 6; ++p) row.push_back(Themes(universes[0])[p]);
        return row;
    }
};

TEST_F(LevelOrderTest, WithoutRowsTheUniversesKeepTheirOrder) {
    // Copied before Start, since the universe's own list is what a reorder would change.
    auto before = Themes(universes[0]);
    Start();
    EXPECT_EQ(Themes(universesManager->GetUniverseDatasList()[0]), before);
}

TEST_F(LevelOrderTest, ARowReordersTheUniverseByTheme) {
    configs.levelOrder->LevelOrderPerUniverse = {Row({LevelTheme::City, LevelTheme::Sabana})};
    Start();
    const auto& list = universesManager->GetUniverseDatasList()[0]->levelDatasList;
    EXPECT_EQ(list[0]->levelTheme, LevelTheme::City);
    EXPECT_EQ(list[1]->levelTheme, LevelTheme::Sabana);
    // Level indices follow the new order, so index 0 now leads to the level that was second.
    EXPECT_EQ(universesManager->GetLevelDataWithLevelIndex(0)->levelName, "U1L2");
    EXPECT_EQ(PlaneTopSpeeds::Get("U1L2_Tier1"), 201) << "without the resort the speeds stay with the planes";
}

TEST_F(LevelOrderTest, TopSpeedsStayWithThePositionsWhenAsked) {
    configs.levelOrder->LevelOrderPerUniverse = {Row({LevelTheme::City, LevelTheme::Sabana})};
    // With this flag the speeds belong to positions: the plane of the level moved to the front
    // takes over 101 to 105, and the one moved back gets 201 to 205.
    configs.levelOrder->ResortMaxSpeedWithLevel = true;
    Start();
    // The city level (was second) now first: it shows what the first position showed, and back.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(PlaneTopSpeeds::Get("U1L2_Tier" + std::to_string(k)), 100 + k);
        EXPECT_EQ(PlaneTopSpeeds::Get("U1L1_Tier" + std::to_string(k)), 200 + k);
    }
    EXPECT_EQ(PlaneTopSpeeds::Get("U1L3_Tier1"), 301) << "levels that stay in place keep their speeds";
    EXPECT_EQ(PlaneTopSpeeds::Get("U1L2_Tier6"), 206) << "the sixth tier is never handed out, so never moved";
}

TEST_F(LevelOrderTest, LevelOrderOutsideItsLimitsIsLoggedAndSkipped) {
    // The unknown theme is skipped, which leaves City and Sabana. The row decides the whole
    // content of its universe, so levels whose theme it does not name drop out and are reported,
    // the Farm level among them.
    configs.levelOrder->LevelOrderPerUniverse = {
        {LevelTheme::City, LevelTheme::Bank, LevelTheme::Sabana},  // Bank: no level has it
        {},                                                        // an empty row changes nothing
        {LevelTheme::Sea}};                                        // a third row for two universes
    // Switched on as well, so moving the speeds has to cope with a row shorter than the universe
    // and with a theme that matches no level.
    configs.levelOrder->ResortMaxSpeedWithLevel = true;
    Start();
    const auto& first = universesManager->GetUniverseDatasList()[0]->levelDatasList;
    // A wrong size ends the test here, before the two entries are read by index.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->levelTheme, LevelTheme::City);
    EXPECT_EQ(first[1]->levelTheme, LevelTheme::Sabana);
    EXPECT_EQ(universesManager->GetUniverseDatasList()[1]->levelDatasList.size(), 6u);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "names the theme Bank, which no level has"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "the extra rows are ignored"));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "has no place for the Farm level"));
}

}  // namespace
}  // namespace ProgressionTest
