/*
 * Checks a date value that packs ticks and a two-bit kind into 64 bits: packing and unpacking,
 * calendar and Unix conversions, arithmetic, ordering and the system clock. Expected values are
 * literals or built from the class constants, so the tests share no state. Only the clock test
 * depends on the machine it runs on.
 */
#include <gtest/gtest.h>

#include "engine/Core/DateTime.h"

using Engine::DateTime;
using Engine::DateTimeKind;

TEST(DateTime, StoredFormKeepsTicksAndKindBits) {
    DateTime local(637'000'000'000'000'123, DateTimeKind::Local);
    // Ticks fill the low 62 bits and the kind the top two, so Local adds 2 << 62 and Utc 1 << 62.
    EXPECT_EQ(local.ToBinaryRaw(), 637'000'000'000'000'123ULL | (2ULL << 62));
    EXPECT_EQ(DateTime::FromBinaryRaw(local.ToBinaryRaw()), local);
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc).ToBinaryRaw(), 5ULL | (1ULL << 62));
    // Kind 3 (local time inside a daylight-saving overlap) reads as local and survives as stored.
    std::optional<DateTime> ambiguous = DateTime::FromBinaryRaw(42ULL | (3ULL << 62));
    ASSERT_TRUE(ambiguous.has_value());
    EXPECT_EQ(ambiguous->Kind(), DateTimeKind::Local);
    EXPECT_EQ(ambiguous->ToBinaryRaw(), 42ULL | (3ULL << 62));
    EXPECT_FALSE(DateTime::FromBinaryRaw(static_cast<uint64_t>(DateTime::MaxTicks) + 1).has_value());
    EXPECT_EQ(DateTime().ToBinaryRaw(), 0u);
}

TEST(DateTime, CalendarAndUnixTime) {
    EXPECT_EQ(DateTime::FromCalendar(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromCalendar(1, 1, 1).Ticks(), 0);
    // The last whole second of year 9999 lies 9'999'999 ticks below the maximum, as a second has
    // 10'000'000 ticks.
    EXPECT_EQ(DateTime::FromCalendar(9999, 12, 31, 23, 59, 59).Ticks(), DateTime::MaxTicks - 9'999'999);
    DateTime leap = DateTime::FromCalendar(2024, 2, 29, 13, 5, 9, DateTimeKind::Utc);
    EXPECT_EQ(leap.ToString(), "2024-02-29 13:05:09.0000000 UTC");
    EXPECT_EQ(leap.ToUnixSeconds(), 1709211909);
    EXPECT_EQ(DateTime::FromUnixSeconds(1709211909), leap);
    // One tick before the epoch rounds down to -1; truncation would give 0.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1).ToUnixSeconds(), -1);
}

TEST(DateTime, ArithmeticUsesTicksWhateverTheKind) {
    DateTime start(DateTime::TicksPerDay, DateTimeKind::Local);
    DateTime later = start.AddSeconds(90.7);
    EXPECT_EQ(later.Kind(), DateTimeKind::Local);
    EXPECT_EQ(later.Ticks() - start.Ticks(), 907'000'000);
    EXPECT_DOUBLE_EQ(later.SecondsSince(start), 90.7);
    EXPECT_DOUBLE_EQ(start.SecondsSince(later), -90.7);
    // Local and UTC values are compared as they stand, never converted.
    DateTime utc(DateTime::TicksPerDay, DateTimeKind::Utc);
    // Ordering looks at ticks alone while equality also looks at the kind, so two values can be
    // unequal with neither less.
    EXPECT_FALSE(utc < start);
    EXPECT_FALSE(start < utc);
    EXPECT_NE(utc, start);
    // Results outside the range stop at its ends, even for a double far too large for 64 bits.
    EXPECT_EQ(DateTime().AddSeconds(-5).Ticks(), 0);
    EXPECT_EQ(DateTime(DateTime::MaxTicks).AddSeconds(1e30).Ticks(), DateTime::MaxTicks);
}

TEST(DateTime, SystemClockGivesItsKinds) {
    EXPECT_EQ(DateTime::SystemUtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::SystemNow().Kind(), DateTimeKind::Local);
    EXPECT_GT(DateTime::SystemUtcNow().ToUnixSeconds(), 1'700'000'000);
}
