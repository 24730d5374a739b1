/*
 * Tests the local notifications and the link opener through their state and through the JSON lines
 * they write to the persistent data folder. The fixture gives each test an empty folder and a
 * clock fixed at 10:00 local time, one hour ahead of UTC. Notifications fire when a test advances
 * that clock, while the permission answer arrives with a frame tick. Both services are static, so
 * they are reset around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "platform/Browser/UrlOpener.h"
#include "platform/Notifications/LocalNotifications.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using namespace Platform::Notifications;
using Platform::Browser::UrlOpener;

namespace {

// Seconds are zero and the kind is Local, so the fixed offset of 3600 s applies: 13:00 here is
// 12:00 UTC.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime::FromCalendar(y, mo, d, h, mi, 0, DateTimeKind::Local);
}

// Expects one JSON document per line. A file that does not exist gives an empty list, so the size
// checks of the callers catch it, while a malformed or blank line makes parse throw and fails the
// test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class PlatformCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(false);
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Clearing the folder first removes what an earlier process with the same id may
        // have left, which would upset the line counts.
        dir = std::filesystem::temp_directory_path() / ("plane-game-notify-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Engine::Application::SetPersistentDataPath(dir.string());
        // With a set offset the expected time strings do not depend on the time zone of the
        // machine.
        Engine::Clock::SetLocalOffset(3600);
        Engine::Clock::SetLocal(Local(2027, 3, 1, 10));
        LocalNotifications::Reset();
        UrlOpener::Reset();
    }
    void TearDown() override {
        LocalNotifications::Reset();
        UrlOpener::Reset();
        Engine::FrameLoop::Reset();
        Engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(dir);
        Engine::Debug::SetConsoleEnabled(true);
    }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(PlatformCallsTest, NotificationsAreScheduledReplacedCancelledAndLoggedWithTheirFireTimes) {
    LocalNotifications::Initialize({"default", "Notifications", "Main notifications"}, Alert | Badge | Sound);
    LocalNotifications::Schedule({1, "Come back", "Your plane waits", Local(2027, 3, 1, 13)});
    LocalNotifications::Schedule({2, "Upgrade", "You can afford one", Local(2027, 3, 1, 11)});
    // Scheduling a known id replaces its entry, so two notifications remain after three calls, and
    // id 1 carries the new title.
    LocalNotifications::Schedule({1, "Come back!", "Again", Local(2027, 3, 2, 10)});  // replaces id 1
    auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].id, 2);
    EXPECT_EQ(scheduled[1].title, "Come back!");
    LocalNotifications::Cancel(2);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u);

    // The log keeps calls, not the current state: one initialize, three schedules and one cancel
    // make five lines, although a single notification is left.
    auto lines = ReadLines(dir / LocalNotifications::FileName);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["call"], "initialize");
    EXPECT_EQ(lines[0]["channel"]["id"], "default");
    EXPECT_EQ(lines[1]["call"], "schedule");
    // The fire time is written as local time with its offset. The time of the call is written in
    // UTC, so the clock's 10:00 at +01:00 becomes 09:00Z.
    EXPECT_EQ(lines[1]["fireTime"], "2027-03-01T13:00:00.0000000+01:00");
    EXPECT_EQ(lines[1]["at"], "2027-03-01T09:00:00.0000000Z");
    EXPECT_EQ(lines[4]["call"], "cancel");
    EXPECT_EQ(lines[4]["id"], 2);
}

TEST_F(PlatformCallsTest, FiredNotificationsAreDeliveredAndCountOnTheBadgeUntilCleared) {
    LocalNotifications::Schedule({1, "a", "a", Local(2027, 3, 1, 11)});
    LocalNotifications::Schedule({2, "b", "b", Local(2027, 3, 1, 12)});
    // 90 minutes take the clock from 10:00 to 11:30, past the first notification at 11:00 and
    // short of the second at 12:00.
    Engine::Clock::Advance(90 * 60);
    EXPECT_EQ(LocalNotifications::badgeCount(), 1);
    EXPECT_EQ(LocalNotifications::Delivered().size(), 1u);
    // Clearing the delivered ones and the badge leaves id 2 waiting; it takes CancelAllScheduled
    // to remove it.
    LocalNotifications::CancelAllDelivered();
    LocalNotifications::ClearBadge();
    EXPECT_EQ(LocalNotifications::badgeCount(), 0);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u);
    LocalNotifications::CancelAllScheduled();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

TEST_F(PlatformCallsTest, PermissionAnswersOnTheNextFrameWithWhatTheTestSet) {
    EXPECT_EQ(LocalNotifications::Permission(), PermissionStatus::NotDetermined);
    // The answer is set before the request, which only turns the status to Pending; the next frame
    // brings the answer.
    LocalNotifications::SetPermissionAnswer(PermissionStatus::Denied);
    LocalNotifications::RequestPermission();
    EXPECT_EQ(LocalNotifications::Permission(), PermissionStatus::Pending);
    Engine::FrameLoop::Tick(0.02);
    EXPECT_EQ(LocalNotifications::Permission(), PermissionStatus::Denied);
    LocalNotifications::RequestPermission();  // asked once: the answer stays
    EXPECT_EQ(LocalNotifications::Permission(), PermissionStatus::Denied);

    // An answered request is not asked again, so the second part needs a reset. With Pending as
    // the answer the status stays Pending after the frame, as with a dialog that the player leaves
    // open.
    LocalNotifications::Reset();
    LocalNotifications::SetPermissionAnswer(PermissionStatus::Pending);
    LocalNotifications::RequestPermission();
    Engine::FrameLoop::Tick(0.02);
    EXPECT_EQ(LocalNotifications::Permission(), PermissionStatus::Pending);
}

TEST_F(PlatformCallsTest, OnlyHttpsLinksAreOpenedAndEveryRequestIsRecorded) {
    struct Case {
        std::string url;
        bool allowed;
    };
    for (const Case& c : std::vector<Case>{{"https://survey.example.com/planes?id=1", true},
                                           {"HTTPS://example.com", true},
                                           {"http://example.com", false},
                                           {"file:///etc/passwd", false},
                                           {"https://", false},
                                           {"https:///path", false},
                                           {"https://exa mple.com", false},
                                           {"https://example.com/\"; rm -rf ~", false},
                                           {"javascript:alert(1)", false},
                                           {"", false}})
        EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
    EXPECT_TRUE(UrlOpener::OpenUrl("https://survey.example.com/planes"));
    EXPECT_FALSE(UrlOpener::OpenUrl("http://survey.example.com/planes"));
    // Two lines for two OpenUrl calls, the refused one included. The ten IsAllowed checks above
    // wrote nothing.
    auto lines = ReadLines(dir / UrlOpener::FileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["url"], "https://survey.example.com/planes");
    EXPECT_EQ(lines[0]["opened"], true);
    // OpenUrl returned true for this link, so its result tells that the link was accepted, not
    // that a browser was started.
    EXPECT_EQ(lines[0]["launched"], false);  // no window in a test
    EXPECT_EQ(lines[1]["opened"], false);
}
