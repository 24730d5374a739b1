// The economy formulas: the built-in curve plays as designed, and a broken remote formula never
// reaches the game.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Game/Core/Config/EconomyConfig.h"
#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "engine/Core/Debug.h"
#include "platform/PublisherSdk/RemoteConfigService.h"
#include "tests/game/Support/FakeFormulaVariables.h"

using Engine::LogCapture;
using Engine::LogType;
using Game::Core::Config::EconomyConfig;
using Game::Core::Config::JsonRemoteConfig;
using Game::Core::Config::SOEconomyConfig;
using Game::Utils::Formulas::FormulaCalculator;

namespace {

// Loads the built-in economy configuration for each test and resolves it against a remote item the
// test writes itself. The resolution cache and the console switch are static state that outlives a
// test, so both are put back before and after each one.
class EconomyConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        // A resolution cached by an earlier test would otherwise be returned in place of one made
        // from this test's remote item.
        JsonRemoteConfig::ClearCache();
        builtIn = SOEconomyConfig::Load().config;
        // A fatal failure in SetUp keeps the test body from running, and the bodies dereference
        // builtIn without checking it.
        ASSERT_TRUE(builtIn);
    }
    void TearDown() override {
        JsonRemoteConfig::ClearCache();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Pastes contentJson in as the value of "Json" without quoting it, so it has to be a complete
    // JSON object. The result is cached: a second call within one test needs ClearCache first, or
    // it returns the earlier configuration.
    std::shared_ptr<const EconomyConfig> ResolveWithRemote(const std::string& contentJson) {
        sdk.SetRemoteItem("EconomyConfig", R"({"Version": "9.0.0.0", "Json": )" + contentJson + "}");
        return JsonRemoteConfig::GetItemOrDefault<EconomyConfig>(builtIn, sdk);
    }

    std::shared_ptr<const EconomyConfig> builtIn;
    Platform::PublisherSdk::RemoteConfigService sdk;
    LogCapture log;
};

}  // namespace

TEST_F(EconomyConfigTest, BrokenRemoteFormulasFallBackToTheBuiltInOnes) {
    // Each broken formula fails in its own way: an unclosed floor( bracket, an empty text, the
    // variable {incomelevel} where working formulas use {inclvl}, and a division by zero. The
    // fallback works field by field, so the other two formulas of the same item survive.
    auto resolved = ResolveWithRemote(R"json({
        "EngineUpgradePriceFormula": "floor(100 * pow(1.3, {englvl})",
        "SlingshotUpgradePriceFormula": "",
        "IncomeUpgradePriceFormula": "{incomelevel} * 10",
        "IncomeMultiplierFormula": "1 + 0.2 * {inclvl}",
        "CollectibleCoinFormula": "",
        "LevelRewardFormula": "{dist} / 0"
    })json");
    // The remote version shows that the remote configuration was chosen as a whole and only single
    // formulas in it were replaced.
    EXPECT_EQ(resolved->Version, "9.0.0.0");
    EXPECT_EQ(resolved->EngineUpgradePriceFormula, builtIn->EngineUpgradePriceFormula);
    EXPECT_EQ(resolved->SlingshotUpgradePriceFormula, builtIn->SlingshotUpgradePriceFormula);
    EXPECT_EQ(resolved->IncomeUpgradePriceFormula, builtIn->IncomeUpgradePriceFormula);
    EXPECT_EQ(resolved->LevelRewardFormula, builtIn->LevelRewardFormula);
    // Working and deliberately blank remote formulas stay.
    EXPECT_EQ(resolved->IncomeMultiplierFormula, "1 + 0.2 * {inclvl}");
    EXPECT_EQ(resolved->CollectibleCoinFormula, "");

    EXPECT_TRUE(log.Contains(LogType::Error, "<b>EconomyConfig</b>.EngineUpgradePriceFormula"));
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "<b>EconomyConfig</b>.SlingshotUpgradePriceFormula '' cannot be "
                             "computed (the formula is empty); using the built-in formula"));
    EXPECT_TRUE(log.Contains(LogType::Error, "<b>EconomyConfig</b>.LevelRewardFormula"));
    // One error for each of the four replaced formulas, and nothing for the two that stay.
    EXPECT_EQ(log.entries().size(), 4u);
}

TEST_F(EconomyConfigTest, RemoteWithoutTheFormulasStillPricesUpgrades) {
    // Fields missing from the remote JSON take the class defaults (empty), which would make every
    // upgrade free; the built-in formulas stand in.
    auto resolved = ResolveWithRemote(R"({"LevelRewardFormula": "{dist} * 2"})");
    EXPECT_EQ(resolved->LevelRewardFormula, "{dist} * 2");
    EXPECT_EQ(resolved->EngineUpgradePriceFormula, builtIn->EngineUpgradePriceFormula);
    // An empty multiplier counts as broken and is replaced, whereas the collectible formula may be
    // blank.
    EXPECT_EQ(resolved->IncomeMultiplierFormula, builtIn->IncomeMultiplierFormula);
}

TEST_F(EconomyConfigTest, WorkingRemoteFormulasAreKeptAsTheyAre) {
    auto resolved = ResolveWithRemote(R"json({
        "EngineUpgradePriceFormula": "200 * pow(1.4, {englvl})",
        "SlingshotUpgradePriceFormula": "150 + 10 * {slglvl}",
        "IncomeUpgradePriceFormula": "100 * ({inclvl} + 1)",
        "IncomeMultiplierFormula": "1 + {inclvl} / 10",
        "CollectibleCoinFormula": "3",
        "LevelRewardFormula": "{dist}"
    })json");
    EXPECT_EQ(resolved->EngineUpgradePriceFormula, "200 * pow(1.4, {englvl})");
    EXPECT_EQ(resolved->CollectibleCoinFormula, "3");
    // Formulas that pass the check are neither changed nor reported.
    EXPECT_TRUE(log.entries().empty());
}

// The shape the built-in curve promises (content/README.md, "Economy").
TEST_F(EconomyConfigTest, BuiltInCurveLetsANewPlayerUpgradeSoonAndSlowsSmoothly) {
    // The calculator holds a pointer to this object, so each assignment to its fields below
    // changes what the next value() call computes.
    FakeFormulaVariables game;
    FormulaCalculator calculator(&game);
    // A formula that cannot be computed is reported by its text and then counts as 0.0, so the
    // test carries on without reading an empty optional.
    auto value = [&](const std::string& formula) {
        auto v = calculator.TryGetValue(formula);
        EXPECT_TRUE(v.has_value()) << formula;
        return v.value_or(0.0);
    };
    // Stores the distance and the multiplier for the current income level in game before the
    // reward formula runs, so the reward never uses a multiplier from another level. Both values
    // stay in game after the call.
    auto reward = [&](int metres) {
        game.distance = metres;
        game.incomeMultiplier = static_cast<float>(value(builtIn->IncomeMultiplierFormula));
        return value(builtIn->LevelRewardFormula);
    };
    // The minimum is enough here, because a new player needs only one of the three upgrades to be
    // within reach.
    double cheapestFirst =
        std::min({value(builtIn->SlingshotUpgradePriceFormula), value(builtIn->EngineUpgradePriceFormula),
                  value(builtIn->IncomeUpgradePriceFormula)});
    EXPECT_LE(cheapestFirst, 2 * reward(200));  // two weak first pulls
    EXPECT_LE(cheapestFirst, reward(350));      // or one full pull nobody steers

    // Each price rises with its level by a steady factor: no jumps, no flat stretches.
    for (const std::string* formula :
         {&builtIn->SlingshotUpgradePriceFormula, &builtIn->EngineUpgradePriceFormula,
          &builtIn->IncomeUpgradePriceFormula}) {
        // Level 0 has no predecessor and only fills this in; the ratio checks start at level 1,
        // which also avoids dividing by the 0.0 set here.
        double previous = 0.0;
        for (int level = 0; level <= 40; ++level) {
            // All three levels move together, so the same loop serves each price formula whichever
            // of them it reads.
            game.slingshot = game.engine = game.income = level;
            double price = value(*formula);
            if (level > 0) {
                // Both bounds are strict. After a price of 100, the next level must cost more than
                // 115 and less than 140.
                EXPECT_GT(price / previous, 1.15) << *formula << " at " << level;
                EXPECT_LT(price / previous, 1.40) << *formula << " at " << level;
            }
            previous = price;
        }
    }
    // The loop leaves every level at 40. These two return to 0 here, and income is set explicitly
    // before each check that follows.
    game.slingshot = game.engine = 0;

    // The income multiplier grows, so flights pay more, but slower than prices rise.
    game.income = 0;
    double multiplier0 = value(builtIn->IncomeMultiplierFormula);
    game.income = 10;
    double multiplier10 = value(builtIn->IncomeMultiplierFormula);
    EXPECT_DOUBLE_EQ(multiplier0, 1.0);
    EXPECT_GT(multiplier10, multiplier0);
    game.income = 0;
    double incomePrice0 = value(builtIn->IncomeUpgradePriceFormula);
    game.income = 10;
    // Compares growth over the same ten levels: if the multiplier doubled from level 0 to 10, the
    // income price would have to more than double.
    EXPECT_GT(value(builtIn->IncomeUpgradePriceFormula) / incomePrice0, multiplier10 / multiplier0);

    // A crash on the platform still pays a little; the previous multiplier below level 0 stays 1.
    game.income = 0;
    EXPECT_GT(reward(0), 0.0);
    // Shifts the level the formula sees, so with income at 0 the multiplier is computed for level
    // -1.
    calculator.UpgradeLevelOffset = -1;
    EXPECT_DOUBLE_EQ(value(builtIn->IncomeMultiplierFormula), 1.0);
    // The checks below share this calculator and need the unshifted levels again.
    calculator.UpgradeLevelOffset = 0;

    // Collectibles are worth a few metres of flight.
    game.incomeMultiplier = 1.0f;
    EXPECT_GT(value(builtIn->CollectibleCoinFormula), 0.0);
    EXPECT_LT(value(builtIn->CollectibleCoinFormula), reward(80));
}

// Remote formulas that would make upgrades free or rewards take coins away are refused at resolve,
// wherever in the level range they go wrong.
TEST_F(EconomyConfigTest, FreePricesAndNegativeRewardsFallBackToTheBuiltInOnes) {
    // The pointer to member lets one loop read the same formula from both the resolved and the
    // built-in configuration. It must belong to the field named in the same row, since that name
    // becomes the JSON key and part of the expected log text.
    struct Case {
        const char* field;
        const char* formula;
        std::string EconomyConfig::*member;
    };
    // Some formulas go wrong only at higher levels. 100/(50-{englvl}) gives 2 at level 0 but
    // divides by zero at 50, and 5 - {lvl} * 2 is 1 at level 2 but -1 at level 3. By contrast, 100
    // - 200*({slglvl}+1) is already -100 at level 0. A price of 0.4 is refused although it is
    // positive.
    const Case cases[] = {
        {"EngineUpgradePriceFormula", "0", &EconomyConfig::EngineUpgradePriceFormula},
        {"EngineUpgradePriceFormula", "-500", &EconomyConfig::EngineUpgradePriceFormula},
        {"SlingshotUpgradePriceFormula", "100 - 200*({slglvl}+1)",
         &EconomyConfig::SlingshotUpgradePriceFormula},
        {"EngineUpgradePriceFormula", "100/(50-{englvl})", &EconomyConfig::EngineUpgradePriceFormula},
        {"IncomeUpgradePriceFormula", "0.4", &EconomyConfig::IncomeUpgradePriceFormula},
        {"LevelRewardFormula", "-1000000", &EconomyConfig::LevelRewardFormula},
        {"CollectibleCoinFormula", "5 - {lvl} * 2", &EconomyConfig::CollectibleCoinFormula},
    };
    for (const Case& c : cases) {
        // Without this, every row after the first would get the first row's cached result.
        JsonRemoteConfig::ClearCache();
        // The formula goes between JSON quotes without escaping, so a row must not contain quotes
        // or backslashes.
        auto resolved = ResolveWithRemote(std::string("{\"") + c.field + "\": \"" + c.formula + "\"}");
        EXPECT_EQ((*resolved).*c.member, (*builtIn).*c.member) << c.formula;
        EXPECT_TRUE(log.Contains(LogType::Error, std::string("<b>EconomyConfig</b>.") + c.field))
            << c.formula;
    }
    // A sound remote curve and a plain positive price stay.
    JsonRemoteConfig::ClearCache();
    // A reward of "0" is accepted, while the same text is refused as a price in the first row
    // above: rewards may be zero, prices may not.
    auto sound = ResolveWithRemote(
        R"({"EngineUpgradePriceFormula": "100 + 10 * {englvl}", "LevelRewardFormula": "0"})");
    EXPECT_EQ(sound->EngineUpgradePriceFormula, "100 + 10 * {englvl}");
    EXPECT_EQ(sound->LevelRewardFormula, "0");
}
