// Upgrade prices from the economy formulas (rounded half to even, never free when a formula
// fails), steps per tier and tiers from levels, affordable upgrades, the rope and engine tier
// templates and the income multipliers.

#include <gtest/gtest.h>
#include <cmath>

#include <stdexcept>

#include "../Support/ProgressionFixture.h"

namespace ProgressionTest {
namespace {

using Engine::BigInteger;
using Game::Core::Config::ABConfigsHandler;

// Puts each test in the first level of a small world with constant prices: engine 150, slingshot
// 100, income 50. A test then replaces just the formula or level it is about, and the sums in the
// other tests rest on these three numbers.
class UpgradesManagerTest : public ProgressionFixture {
protected:
    // The base set-up comes first, then the world and the formulas, then Start and the first
    // scene. A test may still replace a formula later, because the price is worked out again on
    // each request.
    void SetUp() override {
        ProgressionFixture::SetUp();
        MakeUniverses(2, 6);
        configs.economy->EngineUpgradePriceFormula = "150";
        configs.economy->SlingshotUpgradePriceFormula = "100";
        configs.economy->IncomeUpgradePriceFormula = "50";
        configs.economy->IncomeMultiplierFormula = "1 + 0.5 * {inclvl}";
        Start();
        Enter(pool[0]);
    }
    // Writes the level for the scene path of pool[0], whichever scene has been entered since. A
    // test that moves to another scene and wants a level there has to set it itself.
    void Level(UpgradeType type, int level) { manager->SetUpgradeLevel(type, level, pool[0]->scenePath); }
};

TEST(UpgradePriceTest, FormulaValuesRoundHalfToEven) {
    // 12.5 and 13.5 are ties and go to the even neighbour, 12 and 14; rounding half up would give
    // 13 for the first. The other values, apart from the tie 1.5, go to the nearest integer.
    for (auto [value, price] : std::vector<std::pair<double, int>>{
             {12.5, 12}, {13.5, 14}, {7.49, 7}, {1.5, 2}, {99.999, 100}, {0.51, 1}}) {
        auto result = UpgradesManager::PriceFromFormulaValue(value);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, BigInteger(price)) << value;
    }
    // A missing formula value stays missing and does not turn into a price of 0.
    EXPECT_FALSE(UpgradesManager::PriceFromFormulaValue(std::nullopt).has_value());
}

TEST(UpgradePriceTest, APriceOfNothingOrLessIsNotForSale) {
    // 0.5 is the border case: the tie goes to the even 0, which is not a price, while 0.51 in the
    // test above still costs 1. NaN and the infinities have no integer to round to.
    for (double value : {0.5, 0.0, -2.5, -500.0, std::nan(""), HUGE_VAL, -HUGE_VAL})
        EXPECT_FALSE(UpgradesManager::PriceFromFormulaValue(value).has_value()) << value;
}

TEST_F(UpgradesManagerTest, PricesComeFromTheFormulaWithTheCurrentLevels) {
    // At level 2 this is 100 * 1.5625 + 0.5 = 156.75, hence 157.
    configs.economy->EngineUpgradePriceFormula = "100 * pow(1.25, {englvl}) + 0.5";
    Level(UpgradeType::Engine, 2);
    EXPECT_EQ(upgradesManager->GetCurrentLevelUpgradePrice(UpgradeType::Engine), BigInteger(157))
        << "156.25 + 0.5 rounds up";
    // At level 0 the formula gives exactly 2.5, a tie, so the price is the even 2 and not 3.
    configs.economy->EngineUpgradePriceFormula = "{englvl} * 5 + 2.5";
    Level(UpgradeType::Engine, 0);
    EXPECT_EQ(upgradesManager->GetCurrentLevelUpgradePrice(UpgradeType::Engine), BigInteger(2));
    // Rocket and GoldenWings give a price that is present and equal to 0, which differs from the
    // empty result of a failed formula.
    EXPECT_EQ(upgradesManager->GetCurrentLevelUpgradePrice(UpgradeType::Rocket), BigInteger(0));
    EXPECT_EQ(upgradesManager->GetCurrentLevelUpgradePrice(UpgradeType::GoldenWings), BigInteger(0));
    // A type the price lookup does not know throws, so a wrong cast cannot pass for a free or an
    // unavailable upgrade.
    EXPECT_THROW(upgradesManager->GetCurrentLevelUpgradePrice(static_cast<UpgradeType>(9)),
                 std::out_of_range);
}

TEST_F(UpgradesManagerTest, AFormulaWithoutValueMakesTheUpgradeUnpurchasableNeverFree) {
    // The divisor is 0 at every slingshot level, so the failure does not depend on the level set.
    configs.economy->SlingshotUpgradePriceFormula = "10 / ({slglvl} - {slglvl})";
    EXPECT_FALSE(upgradesManager->GetCurrentLevelUpgradePrice(UpgradeType::Slingshot).has_value());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "the Slingshot price has no value; not purchasable"));
    // 1000 coins cover all three regular prices, so the slingshot is absent for want of a price
    // and not for want of coins.
    manager->SetCoinsAmount(BigInteger(1000), false);
    auto affordable = upgradesManager->GetAffordableUpgrades();
    for (const auto& [type, price] : affordable) EXPECT_NE(type, UpgradeType::Slingshot);
    // An upgrade without a price is left out of the sum; it does not make the whole total fail.
    EXPECT_EQ(upgradesManager->GetAllUpgradesTotalPrice(), BigInteger(200)) << "engine 150 + income 50";
}

TEST_F(UpgradesManagerTest, AffordableUpgradesInEngineSlingshotIncomeOrder) {
    // With 100 coins the engine at 150 drops out and the slingshot at exactly 100 stays, so a
    // price equal to the balance is affordable. Each price is compared with the full balance: 100
    // and 50 are both listed although together they cost 150.
    manager->SetCoinsAmount(BigInteger(100), false);
    auto affordable = upgradesManager->GetAffordableUpgrades();
    ASSERT_EQ(affordable.size(), 2u);
    EXPECT_EQ(affordable[0], std::make_pair(UpgradeType::Slingshot, BigInteger(100)));
    EXPECT_EQ(affordable[1], std::make_pair(UpgradeType::Income, BigInteger(50)));
    manager->SetCoinsAmount(BigInteger(1000), false);
    affordable = upgradesManager->GetAffordableUpgrades();
    ASSERT_EQ(affordable.size(), 3u);
    // Once affordable, the engine goes to the front instead of being appended behind the two found
    // before.
    EXPECT_EQ(affordable[0].first, UpgradeType::Engine);
}

TEST_F(UpgradesManagerTest, StepsPerTierFollowTheTutorialAndTheStepsRecord) {
    EXPECT_EQ(upgradesManager->GetStepsTiersCount(), 5);
    ABConfigsHandler::tutorialConfig.enabled = true;
    ABConfigsHandler::tutorialUpgradeConfig.instantUpgrade = true;
    EXPECT_EQ(upgradesManager->GetStepsTiersCount(), 1) << "every step a new tier on a fresh install";
    SetCounter(1);
    EXPECT_EQ(upgradesManager->GetStepsTiersCount(), 5) << "after the first level the regular steps apply";

    auto& card = ABConfigsHandler::UpgradeCardSteps;
    // The list is indexed by the level's position: pool[1] reads entry 1, which is 4, and pool[5]
    // finds no entry and falls back to 5.
    card.stepsPerLevels = {3, 4};
    Enter(pool[1]);
    EXPECT_EQ(upgradesManager->GetStepsTiersCount(), 4);
    Enter(pool[5]);
    EXPECT_EQ(upgradesManager->GetStepsTiersCount(), 5) << "beyond the list";
    card.steps = 10;
    EXPECT_EQ(upgradesManager->GetStepsTiersCount(), 10) << "steps wins over the list";
}

TEST_F(UpgradesManagerTest, AStepsEntryOfZeroDividesNothingByZero) {
    // Entry 0 belongs to pool[0], the scene entered in SetUp. With the fallback of 5 steps, level
    // 12 is in tier 12 / 5 = 2, and the remainder 2 means it is not the first level of that tier.
    ABConfigsHandler::UpgradeCardSteps.stepsPerLevels = {0, -2};
    Level(UpgradeType::Engine, 12);
    EXPECT_EQ(upgradesManager->GetStepsTiersCount(), 5);
    EXPECT_EQ(upgradesManager->GetUpgradeTierForScene(UpgradeType::Engine), 2);
    EXPECT_FALSE(upgradesManager->UpgradeLevelIsFirstInTier(UpgradeType::Engine));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "stepsPerLevels[0] is 0; using 5 steps per tier"));
}

TEST_F(UpgradesManagerTest, TiersFromLevels) {
    // Tiers count from 0: with 5 steps, levels 0 to 4 are tier 0, 5 to 9 are tier 1 and 10 to 14
    // are tier 2.
    EXPECT_EQ(upgradesManager->GetUpgradeTierAtLevel(12), 2);
    EXPECT_EQ(upgradesManager->GetUpgradeTierAtLevel(-1), 0) << "a locked rocket is in tier 0";
    // A level opens a tier when it is a multiple of the steps: 0 and 10 do, 4 and 11 leave a
    // remainder.
    for (auto [level, first] :
         std::vector<std::pair<int, bool>>{{0, true}, {4, false}, {10, true}, {11, false}}) {
        Level(UpgradeType::Slingshot, level);
        EXPECT_EQ(upgradesManager->UpgradeLevelIsFirstInTier(UpgradeType::Slingshot), first) << level;
    }
    // Levels 9 and 10 lie on either side of the border between tier 1 and tier 2, where the wings
    // appear.
    Level(UpgradeType::Engine, 9);
    EXPECT_FALSE(upgradesManager->IsWingsEnabled());
    Level(UpgradeType::Engine, 10);
    EXPECT_TRUE(upgradesManager->IsWingsEnabled());
    EXPECT_FALSE(upgradesManager->UnlockedRockets());
    // Level 0 already counts as an unlocked rocket; the locked state lies below it, at -1.
    Level(UpgradeType::Rocket, 0);
    EXPECT_TRUE(upgradesManager->UnlockedRockets());
}

TEST_F(UpgradesManagerTest, TheRopeTemplateOfTheSlingshotTier) {
    for (const char* name : {"RopeA", "RopeB", "RopeC", "RopeD"})
        upgradesManager->persistentSlingshotConnectionTemplates.emplace_back(name);
    manager->SetSlingshotLevel(25);  // tier 5 of 5 steps: 5 % 4 = 1
    EXPECT_EQ(upgradesManager->GetCurrenSlingshotConnectionTemplate().name(), "RopeB");
    upgradesManager->persistentSlingshotConnectionTemplates[2] = Engine::Template();
    // Level 10 is tier 2, and 2 % 4 picks the slot just emptied.
    manager->SetSlingshotLevel(10);
    EXPECT_EQ(upgradesManager->GetCurrenSlingshotConnectionTemplate().name(), "RopeD")
        << "an empty slot gives the last template";
}

TEST_F(UpgradesManagerTest, TheEngineTierTemplateAndItsLimits) {
    // Level 12 is tier 2 counted from 0, while the template and icon names count from 1, hence the
    // 3 in both.
    Level(UpgradeType::Engine, 12);
    auto tier = upgradesManager->GetCurrentEngineTierUpgradeDataTemplate();
    ASSERT_TRUE(tier.has_value());
    EXPECT_EQ(tier->planeTemplate, "U1L1_Tier3");
    EXPECT_EQ(upgradesManager->GetCurrentEngineUpgradeTierSprite(), "U1L1_Icon3");
    EXPECT_EQ(upgradesManager->GetEngineTiersCount(), 5) << "the sixth tier is never handed out";
    EXPECT_FALSE(upgradesManager->IsCurrentEngineTierUpgradeAtMax());
    // 40 / 5 = 8 lies past the last tier, so the result is held at the fifth.
    Level(UpgradeType::Engine, 40);
    EXPECT_EQ(upgradesManager->GetCurrentEngineTierUpgradeDataTemplate()->planeTemplate, "U1L1_Tier5");
    EXPECT_TRUE(upgradesManager->IsCurrentEngineTierUpgradeAtMax());
    // An unknown scene path gives an empty result and a logged error, not an exception.
    EXPECT_FALSE(
        upgradesManager->GetEngineTierUpgradeDataAtEngineUpgradeLevel(0, "Scenes/Elsewhere").has_value());
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Error, "LevelData not found for scene path: Scenes/Elsewhere"));
}

TEST_F(UpgradesManagerTest, TheIncomeMultiplierNowAndOneLevelLower) {
    // At income level 0 the formula gives 1 + 0.5 * 0 = 1, and one level lower 1 - 0.5 = 0.5. The
    // previous level is not held at 0.
    EXPECT_FLOAT_EQ(upgradesManager->GetCurrentIncomeMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(upgradesManager->GetPreviousIncomeMultiplier(), 0.5f) << "level 0 has a previous at -1";
    Level(UpgradeType::Income, 4);
    EXPECT_FLOAT_EQ(upgradesManager->GetCurrentIncomeMultiplier(), 3.0f);
    EXPECT_FLOAT_EQ(upgradesManager->GetPreviousIncomeMultiplier(), 2.5f);
    // Reading the previous multiplier must leave the calculator's offset at 0, or later formula
    // results would be worked out for the wrong level.
    EXPECT_EQ(calculator.UpgradeLevelOffset, 0);
}

TEST_F(UpgradesManagerTest, IncomePicturesByTierAndPositionInTheUniverse) {
    // The picture list is chosen when the manager wakes; a second manager set up in the scene.
    auto* go = Engine::GameObject::Create("Upgrades2");
    // The object stays inactive while the component is added and its fields are filled. Waking it
    // earlier would choose the picture list before the lists and managers are assigned.
    go->SetActive(false);
    // Keeps the second manager alive through the scene change made by Enter below.
    Engine::Object::DontDestroyOnLoad(go);
    auto* upgrades = go->AddComponent<UpgradesManager>();
    upgrades->defaultIncomeIcons = {"I0", "I1", "I2"};
    upgrades->improvedUiIncomeIcons = {"X0"};
    upgrades->scenesManager = scenesManager;
    upgrades->universesManager = universesManager;
    upgrades->persistentDataManager = manager.get();
    go->SetActive(true);
    upgradesManager = upgrades;
    Enter(pool[1]);
    // Income is still in tier 0, so the index 1 comes from the position of pool[1] in its
    // universe.
    EXPECT_EQ(upgradesManager->GetCurrentIncomeUpgradeSpriteIndex(), 1);
    EXPECT_EQ(upgradesManager->GetCurrentIncomeUpgradeSprite(), "I1");
    EXPECT_EQ(upgradesManager->GetIncomeUpgradeSpriteWithIndex(7), "I2") << "beyond the list: the last";
    EXPECT_EQ(upgradesManager->GetIncomeUpgradeSpriteWithIndex(-1), "I2");
}

}  // namespace
}  // namespace ProgressionTest
