/*
 * Checks how times are stored and read back, how long waits and benefits last, and when daily
 * limits reopen, including after the device clock has been moved. The rules in ClockRules get
 * their times as arguments, so the cases use fixed dates and not the real clock. LatestSeenTime
 * adds a remembered mark, kept in PlayerPrefs, and its AwayStart supplies the start for
 * ElapsedSeconds. Because preferences, clock and console setting are shared by the whole process,
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "Game/Utils/Time/ClockRules.h"
#include "Game/Utils/Time/LatestSeenTime.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Game::Utils::Time::ClockRules;
using Game::Utils::Time::LatestSeenTime;

namespace {

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromCalendar(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromCalendar(y, mo, d, h, mi, s, DateTimeKind::Local);
}

class ClockRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::Reset();
        Engine::Clock::Reset();
        // Local time is one hour ahead of universal time, so Local 11:00 and Utc 10:00 are the
        // same moment in the cases below. It is set after the clock reset so that the reset cannot
        // undo it.
        Engine::Clock::SetLocalOffset(3600);
        Engine::Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Engine::PlayerPrefs::Reset();
        Engine::Clock::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
};

}  // namespace

TEST_F(ClockRulesTest, StoredTextIsUniversalAndOlderFormsStillRead) {
    EXPECT_EQ(ClockRules::ToStoredText(Utc(2027, 3, 1, 10)), "2027-03-01T10:00:00.0000000Z");
    EXPECT_EQ(ClockRules::ToStoredText(Local(2027, 3, 1, 11)), "2027-03-01T10:00:00.0000000Z");
    struct Case {
        std::string text;
        // Says how to read text that carries no zone. Text with Z or an offset ignores it, as the
        // first two cases show: they pass Local and still give 10:00 universal time.
        ClockRules::ZonelessText zoneless;
        std::optional<DateTime> utc;
    };
    const auto L = ClockRules::ZonelessText::Local;
    const auto U = ClockRules::ZonelessText::Utc;
    // The readable forms all name the same moment: 12:00 at +02:00, zoneless 11:00 read as local,
    // zoneless 10:00 read as universal, and a plain tick count. Empty text, words, a date with
    // slashes, a negative number and a number too big for 64 bits give no value.
    for (const Case& c :
         std::vector<Case>{{"2027-03-01T10:00:00.0000000Z", L, Utc(2027, 3, 1, 10)},
                           {"2027-03-01T12:00:00.0000000+02:00", L, Utc(2027, 3, 1, 10)},
                           {"2027-03-01 11:00:00", L, Utc(2027, 3, 1, 10)},
                           {"2027-03-01T10:00:00", U, Utc(2027, 3, 1, 10)},
                           {std::to_string(Utc(2027, 3, 1, 10).Ticks()), U, Utc(2027, 3, 1, 10)},
                           {"", L, std::nullopt},
                           {"yesterday", L, std::nullopt},
                           {"03/01/2027 10:00:00", L, std::nullopt},
                           {"-5", L, std::nullopt},
                           {"99999999999999999999", L, std::nullopt}}) {
        auto parsed = ClockRules::ParseStoredText(c.text, c.zoneless);
        EXPECT_EQ(parsed, c.utc) << c.text;
    }
}

TEST_F(ClockRulesTest, WaitsNeverEndEarlyNorLastLongerThanOneIntervalWhenTheClockGoesBack) {
    DateTime start = Utc(2027, 3, 1, 10);
    // 180 of 240 seconds have passed, so 60 remain; at exactly 240 the wait is over.
    EXPECT_DOUBLE_EQ(ClockRules::WaitFrom(start, start.AddSeconds(180), 240).remainingSeconds, 60);
    EXPECT_TRUE(ClockRules::WaitFrom(start, start.AddSeconds(240), 240).IsOver());
    EXPECT_TRUE(ClockRules::WaitFrom(start, start.AddSeconds(86400 * 3), 240).IsOver());  // forward: accepted
    // Five hours back would leave 18000 + 240 seconds by plain subtraction. The wait starts again
    // at one full interval instead and says so in restarted.
    auto back = ClockRules::WaitFrom(start, start.AddSeconds(-5 * 3600), 240);
    EXPECT_TRUE(back.restarted);
    EXPECT_DOUBLE_EQ(back.remainingSeconds, 240);
    EXPECT_DOUBLE_EQ(ClockRules::ElapsedSeconds(start, start.AddSeconds(-10)), 0);
}

TEST_F(ClockRulesTest, ARunningBenefitWhoseStartLiesAheadHasEnded) {
    DateTime start = Utc(2027, 3, 1, 10);
    EXPECT_TRUE(ClockRules::IsRunning(start, start.AddSeconds(120), 300));
    EXPECT_DOUBLE_EQ(ClockRules::RunningRemainingSeconds(start, start.AddSeconds(120), 300), 180);
    // The end is exclusive: after exactly 300 seconds the benefit no longer runs.
    EXPECT_FALSE(ClockRules::IsRunning(start, start.AddSeconds(300), 300));
    // A start 60 seconds ahead ends the benefit, whereas a wait in the same position restarts;
    // neither can be stretched by turning the clock back.
    EXPECT_FALSE(ClockRules::IsRunning(start, start.AddSeconds(-60), 300));
    // A default DateTime stands for no start at all, so nothing runs.
    EXPECT_FALSE(ClockRules::IsRunning(DateTime(), start, 300));
}

TEST_F(ClockRulesTest, DailyLimitsOpenAtTheNextDayAndAClaimAheadCountsAsNow) {
    DateTime claim = Local(2027, 3, 1, 23, 50);
    EXPECT_FALSE(ClockRules::IsLaterDay(claim, Local(2027, 3, 1, 23, 59)));
    // The calendar day decides, not 24 hours: a claim at 23:50 reopens ten minutes later, which is
    // also the 600 seconds below.
    EXPECT_TRUE(ClockRules::IsLaterDay(claim, Local(2027, 3, 2, 0, 0)));
    EXPECT_TRUE(ClockRules::IsLaterDay(claim, Local(2027, 3, 9, 0, 0)));  // one day's claim after a jump
    EXPECT_DOUBLE_EQ(ClockRules::SecondsUntilNextDay(claim, claim), 600);
    // A claim stamped days ahead (the clock went back): the next midnight, not days.
    EXPECT_DOUBLE_EQ(ClockRules::SecondsUntilNextDay(Local(2027, 3, 5, 12), Local(2027, 3, 1, 23)), 3600);
}

TEST_F(ClockRulesTest, TimeAwayCountsFromTheLatestTimeSeenSoHoursArePaidOnce) {
    // Left at 10:00; reopened with the clock at 08:00, played half an hour, left; clock set right
    // at 12:00: only the two real hours since 10:00 count.
    LatestSeenTime::Observe(Utc(2027, 3, 1, 10));
    LatestSeenTime::Observe(Utc(2027, 3, 1, 8));
    EXPECT_EQ(LatestSeenTime::Mark(), Utc(2027, 3, 1, 10));
    // This exit lies before the mark of 10:00, so the absence counts from the mark: 2 hours, 7200
    // seconds. Counting from 8:30 would pay 12600.
    DateTime exit = Utc(2027, 3, 1, 8, 30);
    EXPECT_DOUBLE_EQ(ClockRules::ElapsedSeconds(LatestSeenTime::AwayStart(exit), Utc(2027, 3, 1, 12)), 7200);
    // An exit later than the mark is used as it is.
    EXPECT_EQ(LatestSeenTime::AwayStart(Utc(2027, 3, 1, 11)), Utc(2027, 3, 1, 11));
}

TEST_F(ClockRulesTest, AClockFarBehindTheMarkIsARepair) {
    LatestSeenTime::Observe(Utc(2030, 1, 1));
    LatestSeenTime::Observe(Utc(2029, 12, 30, 1));  // 47 h behind: kept
    EXPECT_EQ(LatestSeenTime::Mark(), Utc(2030, 1, 1));
    LatestSeenTime::Observe(Utc(2027, 3, 1));  // years behind: repaired
    EXPECT_EQ(LatestSeenTime::Mark(), Utc(2027, 3, 1));
    // An unreadable mark counts as none, and AwayStart then falls back to the exit time it was
    // given.
    Engine::PlayerPrefs::SetString(LatestSeenTime::Key, "garbage");
    EXPECT_FALSE(LatestSeenTime::Mark());
    EXPECT_EQ(LatestSeenTime::AwayStart(Utc(2027, 3, 1)), Utc(2027, 3, 1));
}
