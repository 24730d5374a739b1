/*
 * Exercises arbitrary-size integers: arithmetic, comparison, text, conversion to and from doubles
 * and fixed-width integers, and two stored forms. Many cases sit at the edges of 32 and 64 bits,
 * where a lost carry or a wrong sign would show. Failures are reported by value and not by
 * exception: division by zero gives 0 and logs, bad text is rejected, and narrowing clamps. Both
 * stored forms are written and read back, so the two directions must agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/Core/Debug.h"
#include "engine/Numerics/BigInteger.h"

using Engine::BigInteger;

namespace {

// Builds a constant from text, for values too large for a literal. A text that does not parse
// fails the check and is named in the message.
BigInteger P(const char* text) {
    BigInteger value;
    EXPECT_TRUE(BigInteger::TryParse(text, value)) << text;
    return value;
}

// The first value that no longer fits in 64 unsigned bits.
const BigInteger kTwoTo64 = P("18446744073709551616");

}  // namespace

TEST(BigInteger, ArithmeticBeyondSixtyFourBitsTruncatesTowardZero) {
    BigInteger max = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(max + 1, kTwoTo64);
    EXPECT_EQ((kTwoTo64 * kTwoTo64).ToString(), "340282366920938463463374607431768211456");
    // Passes through zero, so the sign has to be set afresh for the -5.
    EXPECT_EQ(kTwoTo64 - kTwoTo64 - 5, -5);
    // Truncation gives -3 where rounding down would give -4. The remainder takes the sign of the
    // dividend, so -3 * 2 + -1 = -7 holds.
    EXPECT_EQ(BigInteger(-7) / 2, -3);
    EXPECT_EQ(BigInteger(-7) % 2, -1);
    EXPECT_EQ(BigInteger(7) % -2, 1);
    BigInteger counter = 9;
    // The old value 9 is returned and the counter becomes 10; the next increment returns 11.
    EXPECT_EQ(counter++, 9);
    EXPECT_EQ(++counter, 11);
    EXPECT_EQ(-counter, -11);
    counter -= 20;
    EXPECT_EQ(counter, -9);
}

TEST(BigInteger, DivisionByZeroGivesZeroAndLogs) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::LogCapture log;
    EXPECT_EQ(BigInteger(5) / 0, 0);
    EXPECT_EQ(BigInteger(5) % 0, 0);
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "division by zero"));
}

TEST(BigInteger, ComparesWithIntegersOfEveryWidth) {
    EXPECT_TRUE(BigInteger(3) < 4);
    // With the built-in operators -1 would turn into a huge unsigned number and this would be
    // false. It also covers a plain integer on the left.
    EXPECT_TRUE(5u > BigInteger(-1));
    EXPECT_TRUE(kTwoTo64 > std::numeric_limits<uint64_t>::max());
    EXPECT_TRUE(-kTwoTo64 < std::numeric_limits<int64_t>::min());
    EXPECT_EQ(BigInteger::Min(3, -kTwoTo64), -kTwoTo64);
    EXPECT_EQ(BigInteger::Max(3, -kTwoTo64), 3);
    EXPECT_EQ(BigInteger::Abs(-kTwoTo64), kTwoTo64);
    EXPECT_EQ(BigInteger(-3).Sign(), -1);
    EXPECT_EQ(BigInteger().Sign(), 0);
    EXPECT_TRUE(BigInteger().IsZero());
}

TEST(BigInteger, ParsesOnlyPlainDecimalText) {
    struct Case {
        const char* text;
        const char* value;  // nullptr: rejected
    };
    const Case cases[] = {
        {"0", "0"},         {"-0", "0"},
        {"+42", "42"},      {"  17 \n", "17"},
        {"007", "7"},       {"-123456789012345678901234567890", "-123456789012345678901234567890"},
        {"", nullptr},      {" ", nullptr},
        {"-", nullptr},     {"1e5", nullptr},
        {"1,000", nullptr}, {"12 3", nullptr},
        {"0x10", nullptr},  {"--1", nullptr},
        {"1.0", nullptr},
    };
    for (const Case& c : cases) {
        // Starts at 99, which no case expects, so a parse that reports success without storing
        // anything fails the check.
        BigInteger value = 99;
        bool ok = BigInteger::TryParse(c.text, value);
        EXPECT_EQ(ok, c.value != nullptr) << '"' << c.text << '"';
        // The second test keeps a wrongly accepted text from comparing against a null string.
        if (ok && c.value) {
            EXPECT_EQ(value.ToString(), c.value);
        }
    }
    Engine::Debug::SetConsoleEnabled(false);
    // Parse has no way to signal failure in its result, so bad text reads as 0, the same as a real
    // zero. Callers that must tell them apart need TryParse.
    EXPECT_EQ(BigInteger::Parse("abc"), 0);
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_EQ(BigInteger::Parse("-12"), -12);
    EXPECT_FALSE(BigInteger::TryParse("x").has_value());
}

TEST(BigInteger, ConvertsFromAndToDoubles) {
    EXPECT_EQ(BigInteger(2.9), 2);
    EXPECT_EQ(BigInteger(-2.9), -2);
    // NaN and infinity have no integer value and become 0.
    EXPECT_EQ(BigInteger(std::nan("")), 0);
    EXPECT_EQ(BigInteger(std::numeric_limits<double>::infinity()), 0);
    // 1e20 is exactly representable as a double, so all its digits can be checked.
    EXPECT_EQ(BigInteger(1e20).ToString(), "100000000000000000000");
    EXPECT_EQ(BigInteger(std::ldexp(1.0, 70)), kTwoTo64 * 64);

    EXPECT_EQ(BigInteger::RoundHalfToEven(2.5), 2);
    EXPECT_EQ(BigInteger::RoundHalfToEven(3.5), 4);
    EXPECT_EQ(BigInteger::RoundHalfToEven(-2.5), -2);
    EXPECT_EQ(BigInteger::RoundHalfToEven(2.51), 3);

    EXPECT_EQ(kTwoTo64.ToDouble(), std::ldexp(1.0, 64));
    EXPECT_EQ(BigInteger(-12345).ToDouble(), -12345.0);
    // 2^64 + 2^11 lies exactly between two doubles: ties go to the even one (2^64);
    // one more and it rounds up.
    EXPECT_EQ((kTwoTo64 + 2048).ToDouble(), std::ldexp(1.0, 64));
    // Doubles from 2^64 up to 2^65 are 4096 apart, so 2048 is the exact half. The one extra unit
    // in 2049 must not be dropped before rounding, or this would look like a tie and round down.
    EXPECT_EQ((kTwoTo64 + 2049).ToDouble(), std::ldexp(1.0, 64) + 4096.0);
    // Far above the largest finite double, about 1.8e308.
    EXPECT_EQ(BigInteger::Pow(10, 400).ToDouble(), std::numeric_limits<double>::infinity());
}

TEST(BigInteger, ClampsToFixedWidthIntegers) {
    // Clamped, not cut: the low 64 bits of 2^64 are all zero, so keeping only those would give 0.
    EXPECT_EQ(kTwoTo64.ToInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ((-kTwoTo64).ToInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(BigInteger(5'000'000'000LL).ToInt32(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(BigInteger(-42).ToInt32(), -42);
    EXPECT_TRUE(BigInteger(std::numeric_limits<int64_t>::min()).FitsInInt64());
    // The range is uneven: -2^63 fits but +2^63 does not, so each end is tested with its first
    // value outside.
    EXPECT_FALSE((BigInteger(std::numeric_limits<int64_t>::min()) - 1).FitsInInt64());
    EXPECT_FALSE((BigInteger(std::numeric_limits<int64_t>::max()) + 1).FitsInInt64());
    EXPECT_TRUE(BigInteger(std::numeric_limits<int64_t>::max()).FitsInInt64());
}

TEST(BigInteger, Powers) {
    EXPECT_EQ(BigInteger::Pow(2, 64), kTwoTo64);
    EXPECT_EQ(BigInteger::Pow(-3, 3), -27);
    EXPECT_EQ(BigInteger::Pow(7, 0), 1);
    // 1/7 truncates to 0. Only 1 and -1 keep a nonzero result under a negative exponent, as the
    // next two checks show.
    EXPECT_EQ(BigInteger::Pow(7, -1), 0);
    EXPECT_EQ(BigInteger::Pow(-1, -3), -1);
    EXPECT_EQ(BigInteger::Pow(1, -3), 1);
}

TEST(BigInteger, SaveFormKeepsSmallValuesInTheSignAlone) {
    // Without bits, sign holds the value itself. With bits, sign is only 1 or -1 and bits holds
    // the magnitude in 32-bit words, lowest first, so 2^32 is {0, 1}.
    struct Case {
        BigInteger value;
        int32_t sign;
        std::optional<std::vector<uint32_t>> bits;
    };
    // The smallest int32 would fit in sign but is stored with bits all the same, so the short form
    // covers -2147483647 to 2147483647.
    const Case cases[] = {
        {0, 0, std::nullopt},
        {5, 5, std::nullopt},
        {-5, -5, std::nullopt},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), std::nullopt},
        {std::numeric_limits<int32_t>::min(), -1, std::vector<uint32_t>{2147483648u}},
        {BigInteger(1LL << 31), 1, std::vector<uint32_t>{2147483648u}},
        {BigInteger::Pow(2, 32), 1, std::vector<uint32_t>{0, 1}},
        {-BigInteger::Pow(2, 64), -1, std::vector<uint32_t>{0, 0, 1}},
    };
    for (const Case& c : cases) {
        BigInteger::SignAndBits form = c.value.ToSignAndBits();
        EXPECT_EQ(form.sign, c.sign) << c.value;
        EXPECT_EQ(form.bits, c.bits) << c.value;
        EXPECT_EQ(BigInteger::FromSignAndBits(form.sign, form.bits), c.value);
    }
    // Leading zero words are tolerated on reading.
    EXPECT_EQ(BigInteger::FromSignAndBits(-1, std::vector<uint32_t>{7, 0, 0}), -7);
}

TEST(BigInteger, ByteFormIsShortestTwosComplementLittleEndian) {
    struct Case {
        BigInteger value;
        std::vector<uint8_t> bytes;
    };
    // The top bit of the last byte is the sign. 128 therefore needs an extra 0x00, since 0x80
    // alone reads as -128, and -129 needs an extra 0xFF, since 0x7F alone reads as 127.
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x00}},
        {255, {0xFF, 0x00}},
        {256, {0x00, 0x01}},
        {-1, {0xFF}},
        {-128, {0x80}},
        {-129, {0x7F, 0xFF}},
        {-256, {0x00, 0xFF}},
        {kTwoTo64, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToByteArray(), c.bytes) << c.value;
        EXPECT_EQ(BigInteger::FromByteArray(c.bytes), c.value) << c.value;
    }
    EXPECT_EQ(BigInteger::FromByteArray({}), 0);
    // Longer than the shortest form, with repeated sign bytes; reading accepts it.
    const std::vector<uint8_t> padded = {0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(BigInteger::FromByteArray(padded), -2);
}

TEST(BigInteger, PrintsThroughStreams) {
    std::ostringstream out;
    // The same operator prints the values in the failure messages of the tests above.
    out << -kTwoTo64;
    EXPECT_EQ(out.str(), "-18446744073709551616");
}
