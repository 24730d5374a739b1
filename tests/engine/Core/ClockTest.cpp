/*
 * Checks the settable game clock, the reading and writing of its time texts, and the switches that
 * set it from the command line. Tests of local time first set a fixed offset in seconds, so
 * results don't depend on the machine's time zone. The last test joins the parts: parsed switches
 * start a headless run, and the clock is read when the run pauses at its end.
 */
#include <filesystem>

#include "EngineFixture.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/DateTimeText.h"

using namespace Engine;
using namespace EngineTest;

namespace {

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromCalendar(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

class ClockTest : public EngineFixture {};

}  // namespace

TEST_F(ClockTest, SetClockMovesWithGameTimeAndAdvancesBothWays) {
    // One hour ahead of universal time, so 10:00 UTC reads as 11:00 local.
    Clock::SetLocalOffset(3600);
    Clock::Set(Utc(2027, 3, 1, 10));
    EXPECT_EQ(Clock::UtcNow(), Utc(2027, 3, 1, 10));
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Clock::Now(), DateTime::FromCalendar(2027, 3, 1, 11, 0, 0, DateTimeKind::Local));
    Tick(50, 0.02);  // one second of game time
    EXPECT_NEAR(Clock::UtcNow().SecondsSince(Utc(2027, 3, 1, 10)), 1.0, 1e-6);
    // Moves the running clock and keeps the second already played: 10:00:01 becomes 08:00:01.
    Clock::Advance(-7200);
    EXPECT_NEAR(Clock::UtcNow().SecondsSince(Utc(2027, 3, 1, 8)), 1.0, 1e-6);
    // 00:30 local minus one hour falls on the previous day, 23:30 UTC. Setting the clock also
    // drops the second played so far, hence the exact comparison.
    Clock::SetLocal(DateTime::FromCalendar(2027, 3, 2, 0, 30, 0, DateTimeKind::Local));
    EXPECT_EQ(Clock::UtcNow(), Utc(2027, 3, 1, 23, 30));
}

TEST_F(ClockTest, SystemClockIsFollowedWithItsOffsetAndResetReturnsToIt) {
    Clock::FollowSystem(86400);
    double ahead = Clock::UtcNow().SecondsSince(DateTime::SystemUtcNow());
    // The system clock is read twice, and time passes between the reads, so a few seconds of slack
    // are allowed.
    EXPECT_NEAR(ahead, 86400, 5);
    // A fixed time on top of the day's offset: Reset has to clear both.
    Clock::Set(Utc(2000, 1, 1));
    Clock::Reset();
    EXPECT_NEAR(Clock::UtcNow().SecondsSince(DateTime::SystemUtcNow()), 0, 5);
}

TEST_F(ClockTest, LocalAndUniversalTimeConvertBothWays) {
    // 03:00 minus five hours crosses midnight, the month and the year at once.
    Clock::SetLocalOffset(-5 * 3600);
    DateTime utc = Utc(2027, 1, 1, 3);
    DateTime local = Clock::ToLocal(utc);
    EXPECT_EQ(local, DateTime::FromCalendar(2026, 12, 31, 22, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(Clock::ToUtc(local), utc);
}

TEST_F(ClockTest, StartTextsAreReadAsLocalOrUniversalTime) {
    // A text without a zone is local, so 10:00 becomes 08:00 UTC. A text with Z or +01:00 uses its
    // own zone and ignores this offset.
    Clock::SetLocalOffset(2 * 3600);
    EXPECT_EQ(Clock::ParseStart("2027-03-01T10:00:00"), Utc(2027, 3, 1, 8));
    EXPECT_EQ(Clock::ParseStart("2027-03-01T10:00:00Z"), Utc(2027, 3, 1, 10));
    EXPECT_EQ(Clock::ParseStart("2027-03-01T10:00"), Utc(2027, 3, 1, 8));
    EXPECT_EQ(Clock::ParseStart("2027-03-01T10:00:00+01:00"), Utc(2027, 3, 1, 9));
    // Among these are a 29 February outside a leap year, hour 24, a date without a time, and a
    // decimal point with no digits after it.
    for (const char* bad :
         {"", "tomorrow", "2027-03-01", "2027-13-01T10:00:00", "2027-02-29T10:00:00", "2027-03-01T24:00:00",
          "2027-03-01T10:00:00Q", "2027-03-01T10:00:00ZZ", "2027-03-01T10:00:00."})
        EXPECT_FALSE(Clock::ParseStart(bad)) << bad;
}

TEST_F(ClockTest, OffsetsTakeASignAndAUnit) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // The sign is required, a missing unit means seconds, and only whole numbers count: -90m is
    // -90 * 60 = -5400. The last case has a valid form but is too large.
    for (const Case& c : std::vector<Case>{{"+30", 30},
                                           {"+30s", 30},
                                           {"-90m", -5400},
                                           {"+2h", 7200},
                                           {"-3d", -259200},
                                           {"30m", std::nullopt},
                                           {"+", std::nullopt},
                                           {"+m", std::nullopt},
                                           {"+1.5h", std::nullopt},
                                           {"+2w", std::nullopt},
                                           {"+9999999999d", std::nullopt}})
        EXPECT_EQ(Clock::ParseOffset(c.text), c.seconds) << c.text;
}

TEST_F(ClockTest, StoredTextIsOneInvariantUniversalForm) {
    // A tick is 100 ns, so 1234567 ticks show up as .1234567 and use all seven decimals of the
    // text.
    DateTime utc = Utc(2027, 3, 1, 10, 5, 9).AddTicks(1234567);
    std::string text = DateTimeText::ToUtcText(utc);
    EXPECT_EQ(text, "2027-03-01T10:05:09.1234567Z");
    auto back = DateTimeText::Parse(text);
    // Stops the test here on failure, because the next line dereferences the result.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Utc(), utc);
    DateTime local = DateTime::FromCalendar(2027, 3, 1, 11, 5, 9, DateTimeKind::Local);
    // The wall clock time is written unchanged and the offset is only appended; reading it back
    // subtracts the hour.
    EXPECT_EQ(DateTimeText::ToOffsetText(local, 3600), "2027-03-01T11:05:09.0000000+01:00");
    EXPECT_EQ(DateTimeText::Parse("2027-03-01T11:05:09.0000000+01:00")->Utc(), Utc(2027, 3, 1, 10, 5, 9));
    // Without a zone the text still parses, but has no universal time.
    EXPECT_FALSE(DateTimeText::Parse("2027-03-01 11:05:09")->Utc());
}

TEST_F(ClockTest, ClockSwitchesNeedADeveloperRunAndAValidValue) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* mentions;
    };
    // Both switches can be combined, and --dev-tools may come before or after them. Refused values
    // must be named in the error.
    for (const Case& c : std::vector<Case>{
             {{"--clock", "2027-03-01T10:00:00"}, false, "--dev-tools"},
             {{"--clock-offset", "+2h"}, false, "--dev-tools"},
             {{"--dev-tools", "--clock", "2027-03-01T10:00:00Z", "--clock-offset", "-1d"}, true, ""},
             {{"--clock", "2027-03-01T10:00:00", "--dev-tools"}, true, ""},
             {{"--dev-tools", "--clock", "soon"}, false, "soon"},
             {{"--dev-tools", "--clock-offset", "2h"}, false, "--clock-offset"},
             {{"--dev-tools", "--clock"}, false, "--clock"}}) {
        AppOptions o;
        o.devTools = false;  // a debug build is a developer run by default
        std::string error;
        EXPECT_EQ(AppRunner::ParseArgs(c.args, o, error), c.ok) << c.args[0] << " " << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        }
    }
    // There is no unit "y", so Main stops with code 2 and repeats the bad value on stderr.
    const char* argv[] = {"plane_game", "--dev-tools", "--clock-offset", "+1y"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(AppRunner::Main(4, const_cast<char**>(argv)), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("+1y"), std::string::npos);
}

TEST_F(ClockTest, HeadlessRunStartsAtTheGivenClockAndEndsWithAPauseBeforeTheQuit) {
    auto dir = std::filesystem::temp_directory_path() / ("plane-game-clock-" + std::to_string(::getpid()));
    SceneManager::RegisterScene("Scenes/Boot", 0, [](Scene) { GameObject::Create("Boot"); });
    // Declared before the subscriptions, so it outlives the callbacks that hold a reference to it.
    std::vector<std::string> order;
    // Reads the clock inside the callback, at the moment of the pause, not after the run.
    Subscription paused = Application::pauseChanged.Subscribe(
        [&](bool p) { order.push_back(p ? "pause at " + Clock::UtcNow().ToString() : "resume"); });
    Subscription quit = Application::quitting.Subscribe([&] { order.push_back("quit"); });
    AppOptions o;
    std::string error;
    ASSERT_TRUE(
        AppRunner::ParseArgs({"--headless", "--seconds", "4", "--data-dir", dir.string(), "--dev-tools",
                              "--clock", "2027-03-01T10:00:00Z", "--clock-offset", "+1h"},
                             o, error))
        << error;
    testing::internal::CaptureStdout();
    EXPECT_EQ(AppRunner(o).Run(), 0);
    testing::internal::GetCapturedStdout();
    std::filesystem::remove_all(dir);
    // The entries are indexed next, so a wrong count must end the test.
    ASSERT_EQ(order.size(), 2u);
    // The offset is added to the given start, 10:00 + 1 h = 11:00, and the 4 s run brings the
    // clock to 11:00:04.
    EXPECT_EQ(order[0], "pause at " + Utc(2027, 3, 1, 11, 0, 4).ToString());
    EXPECT_EQ(order[1], "quit");
}
