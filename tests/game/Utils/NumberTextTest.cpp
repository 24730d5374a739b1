// Short texts of amounts, durations and the invariant reading of numbers, on the values the game
// shows every frame.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "Game/Utils/Others/CurrentCulture.h"
#include "Game/Utils/Others/Extensions.h"
#include "Game/Utils/Others/Utils.h"
#include "Game/qmr/MathQmr.h"
#include "engine/Core/Debug.h"

using namespace Game::Utils::Others;

namespace {

// The separator is shared by the whole process. Restoring it in a destructor also covers a test
// that leaves early, so a comma cannot leak into the tests that follow.
struct CultureGuard {
    ~CultureGuard() { CurrentCulture::Reset(); }
};

// Up to four digits are shown whole. Beyond that the first three digits are kept and the rest is
// cut, so 99999 gives 99.9K and not 100K. Zeros at the end of the fraction vanish, as in 1.5B, but
// inner ones stay, as in 1.05M. The sign does not count as a digit.
TEST(ToStringWithLetter, ShortensByTheThreeLeadingDigitsWithoutRounding) {
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0"},
        {1234, "1234"},
        {9999, "9999"},
        {-9999, "-9999"},
        {10000, "10K"},
        {12345, "12.3K"},
        {99999, "99.9K"},
        {100000, "100K"},
        {123456, "123K"},
        {1000000, "1M"},
        {1050000, "1.05M"},
        {1234567, "1.23M"},
        {123456789, "123M"},
        {1500000000, "1.5B"},
        {1234000000000LL, "1.23T"},
        {-12345, "-12.3K"},
        {999999999999999999LL, "999Q"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(Extensions::ToStringWithLetter(amount), text) << amount;
}

TEST(ToStringWithLetter, ArbitraryPrecisionAmounts) {
    using Engine::BigInteger;
    EXPECT_EQ(Extensions::ToStringWithLetter(BigInteger(1234567)), "1.23M");
    EXPECT_EQ(Extensions::ToStringWithLetter(BigInteger::Pow(BigInteger(10), 36)), "1Z");
    EXPECT_EQ(Extensions::ToStringWithLetter(BigInteger::Pow(BigInteger(10), 39)), "1Z");
    EXPECT_EQ(Extensions::ToStringWithLetter(-BigInteger(12345)), "-12.3K");
    EXPECT_EQ(Extensions::GetDigitsAmount(BigInteger(-500)), 3);
    EXPECT_EQ(Extensions::GetDigitsAmount(BigInteger(0)), 1);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Truncation would turn 3.5 into
    // 3, and rounding away from zero would turn 2.5 into 3.
    EXPECT_EQ(Extensions::ToBigInteger(2.5f), BigInteger(2));
    EXPECT_EQ(Extensions::ToBigInteger(3.5f), BigInteger(4));
    EXPECT_EQ(Extensions::ToBigInteger(-2.5f), BigInteger(-2));
    // Thirty significant digits do not fit in 64 bits, so the text cannot pass through a built-in
    // integer. Leading zeros add nothing to the value.
    EXPECT_EQ(Extensions::ToBigInteger(std::string_view("000123456789012345678901234567890")),
              BigInteger::Parse("123456789012345678901234567890"));
    EXPECT_EQ(Extensions::ToBigInteger(std::string_view("")), BigInteger(0));
    EXPECT_EQ(Game::qmr::MathQmr::Min(BigInteger(3), BigInteger(-4)), BigInteger(-4));
    EXPECT_EQ(Game::qmr::MathQmr::Max(BigInteger(3), BigInteger(-4)), BigInteger(3));
}

// Past the last suffix the size can no longer be read from the text: 10^36 and 10^39 look alike.
// One digit fewer than 10^36 leaves 36 digits, whose leading group is "100" with the suffix D.
TEST(ToStringWithLetter, VeryLargeAmountsShareTheLastSuffix) {
    std::string ten36 = "1" + std::string(36, '0');
    std::string ten39 = "1" + std::string(39, '0');
    EXPECT_EQ(Extensions::ToStringWithLetterOfDecimalText(ten36), "1Z");
    EXPECT_EQ(Extensions::ToStringWithLetterOfDecimalText(ten39), "1Z");
    EXPECT_EQ(Extensions::ToStringWithLetterOfDecimalText("1" + std::string(35, '0')), "100D");
    EXPECT_EQ(Extensions::GetDigitsAmountOfDecimalText("-500"), 3);
    EXPECT_EQ(Extensions::GetDigitsAmountOfDecimalText("0"), 1);
}

TEST(ToStringWithLetter, UsesThePlayersDecimalSeparator) {
    CultureGuard guard;
    CurrentCulture::SetDecimalSeparator(',');
    EXPECT_EQ(Extensions::ToStringWithLetter(12345), "12,3K");
    // 1.25 lies exactly between 1.2 and 1.3, and the tie goes to the even digit.
    EXPECT_EQ(Extensions::ToStringWithDecimals(1.25f, 1), "1,2");
    EXPECT_EQ(Utils::GetFloatMultiplierText(1.5f), "1,5");
}

// The second argument is the largest digit count shown without a suffix, so 4 gives none although
// it would fall in the K group. Otherwise the group is (digits - 1) / 3: 7 to 9 give 2, hence M,
// and 10 gives 3, hence B. From 37 digits on the last letter is reused.
TEST(SuffixLetters, FollowTheDigitCountInGroupsOfThree) {
    const std::vector<std::pair<int, std::string>> cases = {
        {4, ""},   {5, "K"},   {6, "K"},  {7, "M"},  {9, "M"},  {10, "B"}, {13, "T"}, {16, "Q"}, {19, "QQ"},
        {22, "S"}, {25, "SS"}, {28, "O"}, {31, "N"}, {34, "D"}, {36, "D"}, {37, "Z"}, {90, "Z"}};
    for (const auto& [digits, suffix] : cases)
        EXPECT_EQ(Utils::GetSuffixLetterForDigitsAmount(digits, 4), suffix) << digits;
}

// Fractions of a second are cut, so 59.9 stays 59s. Below an hour zero seconds are still written,
// as in 1m0s; from an hour on seconds disappear and zero minutes with them. Hours are not turned
// into days.
TEST(ToTimeFormattedString, HoursHideTheSeconds) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0s"},    {59.9, "59s"}, {60, "1m0s"},   {61, "1m1s"},   {125, "2m5s"},  {3599, "59m59s"},
        {3600, "1h"}, {3601, "1h"},  {3660, "1h1m"}, {3661, "1h1m"}, {7322, "2h2m"}, {86400, "24h"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Extensions::ToTimeFormattedString(seconds), text) << seconds;
}

TEST(NumberReading, IsInvariantWhateverTheProcessLocale) {
    // A process locale with a decimal comma must not change how configuration numbers read.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The pointer from setlocale may be overwritten by the next call, so the name is copied before
    // switching.
    std::string saved = previous != nullptr ? previous : "C";
    // The second locale is tried only if the first is not installed. With neither, the checks
    // still run under the current locale and the test merely notes it.
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    EXPECT_FLOAT_EQ(Extensions::ToFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(Extensions::ToFloat(" -2.25e1 "), -22.5f);
    EXPECT_FLOAT_EQ(Extensions::ToFloat("+.5"), 0.5f);
    EXPECT_EQ(Extensions::ToStringWithDecimals(2.5f, 2), "2.50");
    EXPECT_EQ(Utils::GetFloatMultiplierText(12.25f), "12.25");
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!switched) GTEST_LOG_(INFO) << "no comma locale installed; checked under the C locale only";
}

TEST(NumberReading, ATextThatIsNotANumberGivesZeroWithAWarning) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::LogCapture log;
    // The whole text must be a plain finite number: a valid beginning as in "1.5x" is not enough,
    // and "inf" is refused although the C library's conversions accept it.
    for (const char* text : {"", "abc", "1,5", "1.5x", "inf", "++1"}) {
        EXPECT_FALSE(Extensions::TryToFloat(text).has_value()) << text;
        EXPECT_EQ(Extensions::ToFloat(text), 0.0f) << text;
    }
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "'abc' is not a number"));
}

TEST(NumberHelpers, SmallConversions) {
    // Conversion cuts towards zero, so -2.9 gives -2 and not -3. The overload for characters
    // returns the digit's value, not its character code.
    EXPECT_EQ(Extensions::ToInt(-2.9f), -2);
    EXPECT_EQ(Extensions::ToInt('7'), 7);
    EXPECT_EQ(Extensions::GetSymbolChar(Utils::Sign::Negative), '-');
    EXPECT_EQ(Extensions::GetSymbolChar(Utils::Sign::Positive), '+');
    EXPECT_TRUE(Extensions::Succeeded(4));
    EXPECT_FALSE(Extensions::Succeeded(3));
    EXPECT_EQ(Utils::GetFloatMultiplierText(2.0f), "2");
    // Large multipliers switch to the letter form, which drops the fraction; small ones keep their
    // decimals, and a whole number shows none.
    EXPECT_EQ(Utils::GetFloatMultiplierText(12345.9f), "12.3K");
    EXPECT_EQ(Extensions::ToStringWithDecimals(3.14159f, 3), "3.142");
}

}  // namespace

// A character that is not a digit counts as a zero in its place; it is not skipped. "12a45" reads
// as 12045 and shows 12K, where skipping would give 1245. "1 000 000" has nine places and reads as
// 100000000, hence 100M. The direct text route and the route through a big integer must agree.
TEST(ToStringWithLetter, ATextThatIsNoAmountReadsAsToBigIntegerReadsIt) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::LogCapture log;
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : {Case{"12a45", "12K"}, Case{"-12a45", "-12K"}, Case{"a2345", "2345"}, Case{"", "0"},
                          Case{"-", "0"}, Case{"1 000 000", "100M"}}) {
        EXPECT_EQ(Extensions::ToStringWithLetterOfDecimalText(c.text), c.shown) << c.text;
        // Reading the first character is valid even for an empty text, where it is the terminator.
        // The sign is taken off before the conversion and applied to the result, so "-" leaves an
        // empty magnitude, which gives 0.
        std::string_view magnitude =
            c.text[0] == '-' ? std::string_view(c.text + 1) : std::string_view(c.text);
        Engine::BigInteger amount = Extensions::ToBigInteger(magnitude);
        EXPECT_EQ(Extensions::ToStringWithLetter(c.text[0] == '-' ? -amount : amount), c.shown) << c.text;
    }
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "'12a45' is not made of digits"));
    Engine::Debug::SetConsoleEnabled(true);
}
