/*
 * Feeds formula texts to a calculator and checks the number, the cache size and the captured log.
 * Placeholders are replaced by text from the fake game values, function calls are expanded to
 * numbers, and the remaining arithmetic is evaluated. The tests change fields of the fake between
 * calls, so the same formula can yield different results and cache entries. A formula that cannot
 * be computed gives zero, an error line and no cache entry. Limits on length, nesting and number
 * of expansions keep hostile or broken texts from running away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <string>

#include "Game/Utils/Formulas/FormulaCalculator.h"
#include "engine/Core/Debug.h"
#include "tests/game/Support/FakeFormulaVariables.h"

using Engine::LogCapture;
using Engine::LogType;
using Game::Utils::Formulas::FormulaCalculator;

namespace {

// Each test gets a new calculator, so cache sizes count from zero. The console is muted because
// many tests provoke errors on purpose; the log capture still records them.
class FormulaCalculatorTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleEnabled(false); }
    void TearDown() override { Engine::Debug::SetConsoleEnabled(true); }

    // The separator goes only between parts: three times "1" with "+" gives "1+1+1", with no
    // trailing operator that would make the formula invalid.
    std::string Repeat(const std::string& part, int count, const std::string& separator = "") {
        std::string out;
        for (int i = 0; i < count; ++i) out += (i ? separator : "") + part;
        return out;
    }

    // Declared before the calculator, which keeps a pointer to it: members are built in this order
    // and destroyed in reverse, so the pointer is valid for the calculator's whole life.
    FakeFormulaVariables game;
    FormulaCalculator calculator{&game};
    LogCapture log;
};

struct FormulaCase {
    const char* formula;
    double value;
};

}  // namespace

// A text that is a number as a whole, even with spaces around it or an exponent, is answered
// without asking the game for a value and without taking up a cache slot.
TEST_F(FormulaCalculatorTest, PlainNumberNeedsNoCacheEntry) {
    EXPECT_DOUBLE_EQ(calculator.GetValue("100"), 100.0);
    EXPECT_DOUBLE_EQ(calculator.GetValue(" -2.5e1 "), -25.0);
    EXPECT_EQ(calculator.CacheSize(), 0u);
    EXPECT_EQ(game.asked, 0);
}

TEST_F(FormulaCalculatorTest, FunctionsAndArithmetic) {
    // Results of calls return to the text, so "10 - min(-3, 1)" becomes 10 - -3 = 13 and a sign
    // must be accepted after an operator. In the mixed case the inner calls give 8 and 9, the
    // maximum is 9, and adding -1 leaves 8. "8/2/2" and "2-3-4" pin grouping from the left: from
    // the right they would give 8 and 3.
    const FormulaCase cases[] = {
        {"max(1, min(5, 3), 2)", 3},  // nested
        {"MAX(1,2)", 2},              // names in any case
        {"Floor(2.7)", 2},
        {"pow(2,10)", 1024},
        {"floor(2.7)", 2},
        {"floor(-2.5)", -3},
        {"max(1,,2)", 2},  // an empty argument is dropped
        {"min(4)", 4},
        {"pow(2, 3, 99)", 8},
        {"max(pow(2, 3), floor(9.9)) + min(1, -1)", 8},
        {"2*-3", -6},  // unary minus after an operator
        {"2--3", 5},
        {"-(2+3)*2", -10},
        {"10 - min(-3, 1)", 13},  // a negative result substituted after '-'
        {"1e3/4", 250},
        {"1.5E+2 + .5", 150.5},
        {"8/2/2", 2},
        {"2-3-4", -5},
        {"(1 + 2) * 3", 9},
        {"1 + 2 * 3", 7},
        {"+3", 3},
        {"5.", 5},
    };
    for (const FormulaCase& c : cases) EXPECT_DOUBLE_EQ(calculator.GetValue(c.formula), c.value) << c.formula;
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

// GetValue alone cannot tell failure from a true zero, which is why TryGetValue is checked too. An
// argument made of spaces fails here, although the wholly empty one in "max(1,,2)" is dropped and
// succeeds.
TEST_F(FormulaCalculatorTest, FormulasThatCannotBeComputedGiveZeroAndALogLine) {
    const char* cases[] = {
        "max(1, ,2)",  // an argument of spaces only
        "{foo}+1",     // unknown placeholder
        "max()",       // no arguments
        "pow(2)",       "floor()",
        "max (1,2)",  // not a call: the name stays in the text
        "maxi(1,2)",    "2^3",     "1,5",          "(1+2",     "1+2)",           "",
        "1/0",  // not finite
        "pow(10, 400)", "1e400",   "pow(-8, 0.5)", "1 + 2; 3", "System.exit(1)",
    };
    for (const char* formula : cases) {
        // Clearing for each formula keeps an earlier error from satisfying the checks of a later
        // one.
        log.Clear();
        EXPECT_EQ(calculator.GetValue(formula), 0.0) << formula;
        EXPECT_FALSE(calculator.TryGetValue(formula).has_value()) << formula;
        // This must stop the test on failure, because back() on an empty list is undefined.
        ASSERT_FALSE(log.entries().empty()) << formula;
        EXPECT_EQ(log.entries().back().type, LogType::Error);
        // The log line ends with the formula, so support can find it.
        const std::string& message = log.entries().back().message;
        // For the empty formula the start position equals the message length, which substr accepts
        // and answers with an empty text. A message shorter than its formula would wrap the
        // subtraction and make substr throw.
        EXPECT_EQ(message.substr(message.size() - std::string(formula).size()), formula) << message;
    }
    EXPECT_EQ(calculator.CacheSize(), 0u);
}

TEST_F(FormulaCalculatorTest, PlaceholdersTakeTheGameValuesAndTheLevelOffset) {
    game.engine = 3;
    calculator.UpgradeLevelOffset = 1;
    EXPECT_DOUBLE_EQ(calculator.GetValue("{englvl}*10"), 40.0);
    calculator.UpgradeLevelOffset = 0;
    EXPECT_DOUBLE_EQ(calculator.GetValue("{englvl}*10"), 30.0);
    // One formula text now has two entries, since the offset changed the level put into it: (3 +
    // 1) * 10 and 3 * 10. A cache keyed on the raw text would have returned the old 40.
    EXPECT_EQ(calculator.CacheSize(), 2u);

    game.level = 2;
    game.universe = 1;
    game.slingshot = 4;
    game.income = 5;
    game.incomeMultiplier = 1.15f;
    game.tiers = 5;
    game.distance = 123;
    // The terms are 2 + 10 + 400 + 5000 + 5, so each placeholder can be recognised by its own
    // decimal place or remainder.
    EXPECT_DOUBLE_EQ(calculator.GetValue("{lvl} + 10*{unv} + 100*{slglvl} + 1000*{inclvl} + {upgtiers}"),
                     5417.0);
    // The multiplier is a float but the expected product uses the double 1.15. It matches only if
    // the float is written as the short text "1.15"; widening it directly would give a slightly
    // different number.
    EXPECT_DOUBLE_EQ(calculator.GetValue("{dist} * {incmult}"), 123 * 1.15);
    EXPECT_DOUBLE_EQ(calculator.GetValue("{dist}{dist}"), 123123.0);  // substitution is textual
    // A negative level is inserted with its sign, giving "2*-1" and "5--1", which must read as -2
    // and 6.
    game.engine = -1;
    EXPECT_DOUBLE_EQ(calculator.GetValue("2*{englvl}"), -2.0);
    EXPECT_DOUBLE_EQ(calculator.GetValue("5-{englvl}"), 6.0);
}

TEST_F(FormulaCalculatorTest, RepeatedEvaluationHitsTheCacheAndFailuresAreNotCached) {
    game.distance = 100;
    EXPECT_DOUBLE_EQ(calculator.GetValue("floor({dist} * 1.5)"), 150.0);
    EXPECT_DOUBLE_EQ(calculator.GetValue("floor({dist} * 1.5)"), 150.0);
    EXPECT_EQ(calculator.CacheSize(), 1u);
    // A new distance changes the computed input, so it adds an entry instead of returning the
    // stale 150: 101 * 1.5 = 151.5, floored to 151.
    game.distance = 101;
    EXPECT_DOUBLE_EQ(calculator.GetValue("floor({dist} * 1.5)"), 151.0);
    EXPECT_EQ(calculator.CacheSize(), 2u);

    calculator.GetValue("{dist} +");
    calculator.GetValue("{dist} +");
    EXPECT_EQ(log.entries().size(), 2u);  // computed, and logged, again each time
    EXPECT_EQ(calculator.CacheSize(), 2u);
}

// Three times as many distances as the cache holds force entries out, and the size may never pass
// the capacity, even between insertions. The factor 1.25 is exact in binary, so flooring does not
// depend on rounding. For distance 7 the result is 10 * 1.25 = 12.5, floored to 12.
TEST_F(FormulaCalculatorTest, CacheStaysBoundedAndKeepsRecentEntries) {
    const std::string formula = "floor(max(10, {dist}) * 1.25)";
    for (int d = 0; d < 3 * static_cast<int>(FormulaCalculator::CacheCapacity); ++d) {
        game.distance = d;
        ASSERT_DOUBLE_EQ(calculator.GetValue(formula), std::floor(std::max(10, d) * 1.25));
        if (d % 50 == 0) {  // an often-used value survives the churn
            game.distance = 7;
            calculator.GetValue(formula);
        }
        ASSERT_LE(calculator.CacheSize(), FormulaCalculator::CacheCapacity);
    }
    EXPECT_EQ(calculator.CacheSize(), FormulaCalculator::CacheCapacity);
    game.distance = 7;
    EXPECT_DOUBLE_EQ(calculator.GetValue(formula), 12.0);
}

// Seventeen calls pass and the eighteenth fails, although the message speaks of 16. Keep that
// boundary in mind when changing the loop or its text.
TEST_F(FormulaCalculatorTest, SeventeenExpansionsAreTheBudget) {
    std::string seventeen = Repeat("max(1,1)", 17, "+");
    EXPECT_DOUBLE_EQ(calculator.GetValue(seventeen), 17.0);
    EXPECT_TRUE(log.entries().empty());

    std::string eighteen = Repeat("max(1,1)", 18, "+");
    EXPECT_EQ(calculator.GetValue(eighteen), 0.0);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "ProcessCustomFunctions exceeded 16 iterations for expression: " + eighteen));

    // Each argument list has a budget of its own.
    log.Clear();
    // There are 22 calls in total, but only two at the top and ten in each list, so no single
    // budget is exceeded. The lists reduce to 2 and 4, which add up to 6.
    std::string nested =
        "max(" + Repeat("min(2,3)", 10, ",") + ") + max(" + Repeat("min(4,5)", 10, ",") + ")";
    EXPECT_DOUBLE_EQ(calculator.GetValue(nested), 6.0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FormulaCalculatorTest, DeepNestingAndHugeFormulasFailWithoutExhaustingTheStack) {
    std::string deepFunctions = Repeat("max(1,", 40) + "1" + std::string(40, ')');
    EXPECT_EQ(calculator.GetValue(deepFunctions), 0.0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Functions nested deeper than"));

    std::string deepParentheses = std::string(2000, '(') + "1" + std::string(2000, ')');
    EXPECT_EQ(calculator.GetValue(deepParentheses), 0.0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Parentheses nested deeper than"));

    // Depth is what is limited, not length: 64 parentheses pass, and so does a flat sum of 2000
    // ones. A thousand minus signs are an even number, so they cancel out and leave 1.
    EXPECT_DOUBLE_EQ(calculator.GetValue(std::string(64, '(') + "1" + std::string(64, ')')), 1.0);
    EXPECT_DOUBLE_EQ(calculator.GetValue(std::string(1000, '-') + "1"), 1.0);
    EXPECT_DOUBLE_EQ(calculator.GetValue(Repeat("1", 2000, "+")), 2000.0);

    // At 1,048,576 characters this is refused for its length, while the 4001 characters of the
    // parentheses case above were still short enough to reach the nesting check.
    std::string huge = std::string(1 << 20, '(');
    EXPECT_EQ(calculator.GetValue(huge), 0.0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Formula longer than"));
    std::string unclosed = Repeat("max(", 1000);
    EXPECT_EQ(calculator.GetValue(unclosed), 0.0);
}

TEST_F(FormulaCalculatorTest, PlaceholderThatNeedsItsOwnFormulaFailsInsteadOfRecursing) {
    // An income multiplier formula that refers to the income multiplier.
    const std::string formula = "1 + {incmult}";
    // Evaluating the formula asks for the multiplier, which evaluates the same formula again. The
    // inner call must be refused instead of asking once more; the test leaves the outer result
    // open as long as it is finite.
    game.incomeMultiplierFn = [&] { return static_cast<float>(calculator.GetValue(formula)); };
    double value = calculator.GetValue(formula);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_TRUE(log.Contains(LogType::Error, "a placeholder needs this formula again"));
}

// A calculator built without a source of values still handles formulas that have no placeholders.
// The expected message names the placeholder first and then repeats the whole formula.
TEST_F(FormulaCalculatorTest, WithoutGameValuesPlaceholdersFail) {
    FormulaCalculator alone;
    EXPECT_EQ(alone.GetValue("{dist} * 2"), 0.0);
    EXPECT_TRUE(log.Contains(LogType::Error, "No game values available for {dist} {dist} * 2"));
    EXPECT_DOUBLE_EQ(alone.GetValue("max(2, 3) * 2"), 6.0);
}

TEST_F(FormulaCalculatorTest, NumbersIgnoreTheProcessLocale) {
    // A locale whose decimal separator is a comma, as on many players' devices.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale object takes ownership of the facet, so it is not deleted here. The global locale
    // belongs to the whole process and has to be put back at the end, or later tests would run
    // with the comma.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    game.incomeMultiplier = 1.5f;
    game.distance = 1000;
    // Under this locale a stream would write 1000 as "1.000" and 1.5 as "1,5", and either would
    // spoil the substituted text. The square root is multiplied by zero so that its long fraction
    // passes through the text without affecting 1500.
    EXPECT_DOUBLE_EQ(calculator.GetValue("{dist} * {incmult} + pow(2, 0.5) * 0"), 1500.0);
    EXPECT_DOUBLE_EQ(calculator.GetValue("floor(2.75) + 0.25"), 2.25);
    EXPECT_EQ(calculator.GetValue("2,5"), 0.0);
    std::locale::global(previous);
}

// The check is static and works without game values, so it must consider what a placeholder could
// be: division by a distance is reported because the distance can be zero. It applies the same
// limit of seventeen expansions as evaluation, and reports through its return value alone.
TEST_F(FormulaCalculatorTest, FindProblemVetsFormulasWithoutLogging) {
    EXPECT_FALSE(FormulaCalculator::FindProblem("floor(100 * pow(1.3, {slglvl}))").has_value());
    EXPECT_FALSE(FormulaCalculator::FindProblem("42").has_value());
    EXPECT_TRUE(FormulaCalculator::FindProblem("floor(100 * pow(1.3, {slglvl})").has_value());
    EXPECT_TRUE(FormulaCalculator::FindProblem("{nope}").has_value());
    EXPECT_TRUE(FormulaCalculator::FindProblem("100 / {dist}").has_value());  // a crash at 0 m
    EXPECT_TRUE(FormulaCalculator::FindProblem(Repeat("max(1,1)", 18, "+")).has_value());
    EXPECT_TRUE(log.entries().empty());
}
