/*
 * Drives the wingman's metre goals, gem-paid level-ups, offline multiplier and shop display
 * against real saved state. Every test starts from the fixture's preferences, equipped and owned,
 * with 10 gems. The progression object works on the same save the tests edit, so a test can change
 * gems or preferences midway and the next call sees it. Metres go in first, then the level-up is
 * tried, which needs both the goal and the price.
 */
#include "Game/Handlers/WingmanProgression.h"
#include "Game/Shop/WingmanLevelUI.h"
#include "LiveOpsFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

using namespace LiveOpsTest;
using Engine::PlayerPrefs;
using Game::Handlers::WingmanProgression;

namespace {

class WingmanTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        PlayerPrefs::SetInt(WingmanProgression::EquippedKey, 1);
        PlayerPrefs::SetInt(WingmanProgression::OwnedKey, 1);
        Save().SetGems(Engine::BigInteger(10));
    }
    WingmanProgression Wingman() { return WingmanProgression(&Save()); }
};

}  // namespace

TEST_F(WingmanTest, GoalsGrowByTwoHundredAndTheRestCarriesOver) {
    auto wingman = Wingman();
    EXPECT_EQ(wingman.Wing_GetGoal(), 200);
    wingman.Wing_AddRunMeters(250);
    EXPECT_TRUE(wingman.CanLevelUp());
    EXPECT_TRUE(wingman.Wing_TryLevelUp(3));
    EXPECT_EQ(wingman.Wing_GetLevel(), 2);
    // Of the 250 metres 200 pay for the level, so 50 stay as progress; the price of 3 leaves 7 of
    // the 10 gems.
    EXPECT_EQ(wingman.Wing_GetProgress(), 50);
    EXPECT_EQ(wingman.Wing_GetGoal(), 400);
    EXPECT_EQ(Save().GemAmount(), Engine::BigInteger(7));
    // 50 carried over plus 350 meets the goal of 400 exactly, so reaching it is enough. The total
    // never drops at a level-up: 250 + 350 = 600.
    wingman.Wing_AddRunMeters(350);
    EXPECT_TRUE(wingman.Wing_TryLevelUp(3));
    EXPECT_EQ(wingman.Wing_GetGoal(), 600);
    EXPECT_EQ(wingman.Wing_GetTotalMeters(), 600);
}

TEST_F(WingmanTest, RefusedBelowTheGoalOrWithoutTheGems) {
    auto wingman = Wingman();
    wingman.Wing_AddRunMeters(100);
    EXPECT_FALSE(wingman.Wing_TryLevelUp(1));
    EXPECT_EQ(wingman.Wing_GetLevel(), 1);
    // The second 100 metres reach the goal, so from here only the gems can refuse.
    wingman.Wing_AddRunMeters(100);
    Save().SetGems(Engine::BigInteger(2));
    EXPECT_FALSE(wingman.Wing_TryLevelUp(3));
    EXPECT_EQ(Save().GemAmount(), Engine::BigInteger(2));
    Save().SetGems(Engine::BigInteger::TryParse("100000000000000000000").value());
    EXPECT_TRUE(wingman.Wing_TryLevelUp(3));  // a balance past 32 bits still pays
}

TEST_F(WingmanTest, MetresCountOnlyEquippedAndTheTotalStopsAtTheLargestInt) {
    auto wingman = Wingman();
    wingman.Wing_AddRunMeters(0);
    PlayerPrefs::SetInt(WingmanProgression::EquippedKey, 0);
    wingman.Wing_AddRunMeters(500);
    EXPECT_EQ(wingman.Wing_GetTotalMeters(), 0);
    PlayerPrefs::SetInt(WingmanProgression::EquippedKey, 1);
    // Starts 647 below the largest int. The 3e9 metres are themselves beyond an int, so the
    // progress, which starts at 0, stops there too.
    PlayerPrefs::SetInt(WingmanProgression::TotalKey, 2147483000);
    wingman.Wing_AddRunMeters(3e9f);
    EXPECT_EQ(wingman.Wing_GetTotalMeters(), 2147483647);
    EXPECT_EQ(wingman.Wing_GetProgress(), 2147483647);
}

TEST_F(WingmanTest, EachLevelUpRaisesTheOfflineFactorByFifteenPercent) {
    // The raises compound: 1.15 x 1.15 x 1.15 = 1.520875, starting from 1 when nothing is stored.
    for (int i = 0; i < 3; ++i) WingmanProgression::RaiseOfflineEarningsMultiplier();
    EXPECT_NEAR(PlayerPrefs::GetFloat(WingmanProgression::OfflineMultiplierKey), 1.520875f, 1e-5);
}

TEST_F(WingmanTest, TheLevelDisplayOffersTheLevelUpAtTheGoalToAnOwner) {
    auto wingman = Wingman();
    auto* root = Engine::GameObject::Create("Shop");
    auto* button =
        Engine::GameObject::Create("LevelUp", root->transform())->AddComponent<Engine::UI::Button>();
    auto* progress =
        Engine::GameObject::Create("Progress", root->transform())->AddComponent<Engine::UI::Text>();
    auto* display = root->AddComponent<Game::Shop::WingmanLevelUI>();
    display->wingman = &wingman;
    display->levelUpButton = button;
    display->progressText = progress;
    wingman.Wing_AddRunMeters(199);
    EXPECT_FALSE(display->LevelUpShown());
    wingman.Wing_AddRunMeters(1);
    EXPECT_TRUE(display->LevelUpShown());
    EXPECT_EQ(progress->text(), "200 / 200 m");
    display->OnPressLevelUp();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(WingmanProgression::OfflineMultiplierKey), 1.15f);
    EXPECT_FALSE(display->LevelUpShown());
    // Ownership alone hides the button now: 5000 metres would be far past the goal of 400.
    PlayerPrefs::SetInt(WingmanProgression::OwnedKey, 0);
    wingman.Wing_AddRunMeters(5000);
    EXPECT_FALSE(display->LevelUpShown());
    EXPECT_EQ(Game::Shop::WingmanLevelUI::ProgressText(12345, 400), "12,345 / 400 m");
}
