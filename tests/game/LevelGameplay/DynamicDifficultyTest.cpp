// Dynamic difficulty: gravity by level, the bonus coins, level changes over flights and the skill
// counters that move once per flight.

#include <gtest/gtest.h>

#include "FakeUpgrades.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/qmr/DynamicDifficultySystem.h"
#include "SaveFixture.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Random.h"
#include "engine/Physics/Physics.h"
#include "game/PlaneFlight/FlightFixture.h"

namespace {

using Engine::BigInteger;
using Engine::GameObject;
using Game::Core::Config::ABConfigsHandler;
using Game::qmr::DynamicDifficultySystem;

// Drives the difficulty system through the save record, a fake upgrades source and the shared A/B
// config, then checks the gravity, bonus and level that come out. Some tests call the component
// directly while its object is inactive; others activate it and step a frame, so its own start-up
// logic does the work. Gravity, the last bonus and the preferences outlive a component, so they
// are reset on both sides of each test.
class DynamicDifficultyTest : public FlightTest::FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        DynamicDifficultySystem::ResetStatics();
        Engine::PlayerPrefs::Reset();
        ABConfigsHandler::dynamicDifficultyConfig.enabled = true;
    }
    void TearDown() override {
        DynamicDifficultySystem::ResetStatics();
        Engine::PlayerPrefs::Reset();
        FlightFixture::TearDown();
    }
    /// A difficulty system on the save, not started yet.
    DynamicDifficultySystem* System() {
        GameObject* go = GameObject::Create("DynamicDifficultySystem");
        // Deactivated before the component is added, so its start-up cannot run until a test
        // activates the object, by which time both managers are assigned.
        go->SetActive(false);
        auto* dds = go->AddComponent<DynamicDifficultySystem>();
        // The component borrows these pointers; the fixture owns both objects as members, so they
        // stay valid until after TearDown.
        dds->persistentDataManager = save.manager.get();
        dds->upgradesManager = &upgrades;
        return dds;
    }
    /// The scene start of the next flight: a launch counted, the scene reloaded.
    DynamicDifficultySystem* NextFlight(bool newBest) {
        auto& data = *save.manager;
        // The launch and any new best must be in the save before the system starts, because
        // start-up is where it judges the flight.
        data.AddAttemptCountLevel();
        if (newBest)
            data.SetLevelCurrentBestDistance(data.GetLevelCurrentBestDistance("Scenes/Level_1") + 10.0f,
                                             "Scenes/Level_1", 0.1f);
        // Each flight gets a new component, so progress between flights cannot rest on its fields.
        DynamicDifficultySystem* dds = System();
        dds->gameObject()->SetActive(true);
        Step();
        return dds;
    }
    LevelGameplayTest::SaveGame save;
    LevelGameplayTest::FakeUpgrades upgrades;
};

TEST_F(DynamicDifficultyTest, GravityBlendsFromNeutralToEasyDownToTheLowestLevel) {
    EXPECT_EQ(DynamicDifficultySystem::DynamicGravity(), Engine::Vector3(0, -40, 0))
        << "before any computation";
    DynamicDifficultySystem* dds = System();
    // Each level below 0 takes 2.5 off the pull, so level -1 gives -40 + 2.5 = -37.5 and -4 gives
    // -30. Level -6 stays at -30, and a positive level stays neutral.
    struct Case {
        int level;
        float y;
    } cases[] = {{0, -40.0f}, {-1, -37.5f}, {-4, -30.0f}, {-6, -30.0f}, {2, -40.0f}};
    for (const Case& c : cases) {
        dds->SetDynamicDifficultyLevel(c.level);
        dds->ApplyCurrentDifficultyToGravity();
        EXPECT_FLOAT_EQ(DynamicDifficultySystem::DynamicGravity().y, c.y) << "level " << c.level;
        EXPECT_FLOAT_EQ(Engine::Physics::gravity().y, c.y);
    }
    ABConfigsHandler::dynamicDifficultyConfig.UseGravity = false;
    EXPECT_EQ(DynamicDifficultySystem::DynamicGravity(), Engine::Vector3(0, -40, 0));
}

TEST_F(DynamicDifficultyTest, FlightsWithoutANewBestEaseTheLevelDownToTheMinimum) {
    NextFlight(false);
    NextFlight(false);
    EXPECT_EQ(save.manager->DynamicDifficultyLevel(), 0) << "the first flights reset";
    NextFlight(false);
    EXPECT_EQ(save.manager->DynamicDifficultyLevel(), 0);
    NextFlight(false);  // four since the best
    EXPECT_EQ(save.manager->DynamicDifficultyLevel(), -1);
    NextFlight(false);
    EXPECT_EQ(save.manager->DynamicDifficultyLevel(), -2);
    // At one step per flight the level reaches -4 on the seventh flight; the remaining four show
    // that it stops there.
    for (int i = 0; i < 6; ++i) NextFlight(false);
    EXPECT_EQ(save.manager->DynamicDifficultyLevel(), -4);
    // No test code applies gravity here, so the value comes from the scene start itself.
    EXPECT_FLOAT_EQ(Engine::Physics::gravity().y, -30.0f);
}

TEST_F(DynamicDifficultyTest, TheSkillCountersMoveOncePerFlight) {
    auto& data = *save.manager;
    NextFlight(true);
    EXPECT_EQ(data.GetConsecutiveHighScores(), 1);
    // The scene starts again without a launch (another level and back, a restart).
    DynamicDifficultySystem* again = System();
    // No attempt was added since the last start, so the same best must not count twice.
    again->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(data.GetConsecutiveHighScores(), 1);
    NextFlight(true);
    EXPECT_EQ(data.GetConsecutiveHighScores(), 2);
    EXPECT_EQ(data.GetPlayerIndexSkill(), 2);
}

TEST_F(DynamicDifficultyTest, ABonusMakesUpForTheShortfallOfTheNextEngineUpgrade) {
    auto& config = ABConfigsHandler::dynamicDifficultyConfig;
    config.UseCoins = true;
    auto& data = *save.manager;
    // With an empty balance, the whole engine price is the shortfall.
    data.SetCoinsAmount(BigInteger(0), false);
    DynamicDifficultySystem* dds = System();
    dds->SetDynamicDifficultyLevel(-2);
    // The bonus is random within a range; a fixed seed makes the twenty draws repeatable.
    Engine::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        BigInteger bonus = dds->GetCoinsBasedOnCurrentLevel(BigInteger(0));
        EXPECT_GE(bonus, BigInteger(500));
        EXPECT_LE(bonus, BigInteger(650));
        EXPECT_EQ(DynamicDifficultySystem::GetLastCoinsBasedOnCurrentLevel(), bonus);
    }
    // The factor caps the bonus against the amount passed in: 100 * 0.5 allows at most 50.
    config.maxBonusCoinsFactor = 0.5f;
    EXPECT_LE(dds->GetCoinsBasedOnCurrentLevel(BigInteger(100)), BigInteger(50));
    // A shortfall far beyond a double's range is a large bonus, never 0.
    config.maxBonusCoinsFactor = 0.0f;
    // A price of 10^400 is past a double's limit of about 1.8 * 10^308. The factor of 0 set above
    // means no cap, otherwise the bonus would be 0.
    upgrades.enginePrice = BigInteger::Parse("1" + std::string(400, '0'));
    EXPECT_GT(dds->GetCoinsBasedOnCurrentLevel(BigInteger(0)),
              BigInteger::Parse("1" + std::string(300, '0')));
    // Nothing at level 0, at the last engine tier, or with the feature's coins off.
    upgrades.enginePrice = BigInteger(1000);
    upgrades.engineAtMax = true;
    EXPECT_EQ(dds->GetCoinsBasedOnCurrentLevel(BigInteger(0)), BigInteger(0));
    // Cleared first, so that level 0 alone accounts for the next zero.
    upgrades.engineAtMax = false;
    dds->SetDynamicDifficultyLevel(0);
    EXPECT_EQ(dds->GetCoinsBasedOnCurrentLevel(BigInteger(0)), BigInteger(0));
}

TEST_F(DynamicDifficultyTest, AnEngineTierChangeResetsTheLevelOnlyOncePerTier) {
    DynamicDifficultySystem* dds = System();
    dds->gameObject()->SetActive(true);
    Step();
    dds->SetDynamicDifficultyLevel(-3);
    upgrades.engineTier = 2;
    dds->OnUpgradeCard(Game::Managers::Upgrades::UpgradeType::Engine);
    EXPECT_EQ(dds->dynamicDifficultyLevel(), 0);
    dds->SetDynamicDifficultyLevel(-3);
    // The reset follows a change of tier, not the upgrade event, so a repeat at tier 2 keeps -3.
    dds->OnUpgradeCard(Game::Managers::Upgrades::UpgradeType::Engine);  // still tier 2
    EXPECT_EQ(dds->dynamicDifficultyLevel(), -3);
}

}  // namespace
