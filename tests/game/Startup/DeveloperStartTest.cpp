// "--level N": refused outside a developer run, checked against the level count, 0-based inside.

#include <gtest/gtest.h>

#include "Game/Core/Startup/DeveloperStart.h"
#include "engine/Core/Application.h"

using Game::Core::Startup::DeveloperStart;

TEST(DeveloperStartTest, LevelNumberIsCheckedAndOnlyADeveloperRunStartsThere) {
    for (const char* bad : {"0", "13", "-1", "3x", "", " 3"})
        EXPECT_FALSE(DeveloperStart::ValidateLevel(bad, 12).empty()) << bad;
    EXPECT_TRUE(DeveloperStart::ValidateLevel("1", 12).empty());
    EXPECT_TRUE(DeveloperStart::ValidateLevel("12", 12).empty());

    Engine::Application::SetDeveloperRun(false, {{"--level", "7"}});
    EXPECT_FALSE(DeveloperStart::RequestedLevelIndex());
    Engine::Application::SetDeveloperRun(true, {{"--level", "7"}});
    EXPECT_EQ(DeveloperStart::RequestedLevelIndex(), 6);
    Engine::Application::SetDeveloperRun(true);
    EXPECT_FALSE(DeveloperStart::RequestedLevelIndex());
    Engine::Application::Reset();
}
