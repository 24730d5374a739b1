// "--level N" (or "event"): refused outside a developer run, checked against the level count,
// 0-based inside.

#include <gtest/gtest.h>

#include "Game/Core/Startup/DeveloperStart.h"
#include "engine/Core/Application.h"

using Game::Core::Startup::DeveloperStart;

// Checks the level argument in two halves: ValidateLevel, which returns an error text that is
// empty when the argument is accepted, and the requests read back from the switches handed to
// SetDeveloperRun. Those switches are process-wide, so each test ends with Reset.
TEST(DeveloperStartTest, LevelNumberIsCheckedAndOnlyADeveloperRunStartsThere) {
    // With a count of 12, 0 and 13 sit just outside the range; 3x and the leading space show that
    // the whole text must be a number, not just part of it.
    for (const char* bad : {"0", "13", "-1", "3x", "", " 3"})
        EXPECT_FALSE(DeveloperStart::ValidateLevel(bad, 12).empty()) << bad;
    EXPECT_TRUE(DeveloperStart::ValidateLevel("1", 12).empty());
    EXPECT_TRUE(DeveloperStart::ValidateLevel("12", 12).empty());

    Engine::Application::SetDeveloperRun(false, {{"--level", "7"}});
    EXPECT_FALSE(DeveloperStart::RequestedLevelIndex());
    Engine::Application::SetDeveloperRun(true, {{"--level", "7"}});
    EXPECT_EQ(DeveloperStart::RequestedLevelIndex(), 6);
    // A run set without switches replaces the earlier ones, so the 7 does not linger.
    Engine::Application::SetDeveloperRun(true);
    EXPECT_FALSE(DeveloperStart::RequestedLevelIndex());
    Engine::Application::Reset();
}

TEST(DeveloperStartTest, TheEventLevelIsAskedForByNameInADeveloperRunOnly) {
    EXPECT_TRUE(DeveloperStart::ValidateLevel("event", 12).empty());
    // Case matters in the name.
    EXPECT_FALSE(DeveloperStart::ValidateLevel("Event", 12).empty());
    Engine::Application::SetDeveloperRun(false, {{"--level", "event"}});
    EXPECT_FALSE(DeveloperStart::RequestedEventLevel());
    Engine::Application::SetDeveloperRun(true, {{"--level", "event"}});
    EXPECT_TRUE(DeveloperStart::RequestedEventLevel());
    EXPECT_FALSE(DeveloperStart::RequestedLevelIndex()) << "not a level number";
    Engine::Application::SetDeveloperRun(true, {{"--level", "3"}});
    EXPECT_FALSE(DeveloperStart::RequestedEventLevel());
    Engine::Application::Reset();
}
