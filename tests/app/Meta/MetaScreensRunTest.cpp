// The screens between flights in the real executable: a finished level opens the universes map,
// which unlocks the next level before it loads; the globe and the hangar load by name in a
// developer run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../engine/Utils/TempDir.h"

namespace {

class MetaScreensRunTest : public ::testing::Test {
protected:
    std::string Run(const std::string& arguments, int* exitCode) {
        std::string command = std::string("'") + PLANE_GAME_EXECUTABLE_PATH + "' --headless --data-dir '" +
                              data.path().string() + "' " + arguments + " > '" + (data / "out.txt").string() +
                              "' 2>&1";
        const int status = std::system(command.c_str());
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return TempDir::Read(data / "out.txt");
    }
    TempDir data;
};

TEST_F(MetaScreensRunTest, AFinishedLevelUnlocksTheNextOnTheMapBeforeItLoads) {
    // The finish line of the first level close, as in the loop's own run.
    TempDir::Write(
        data / "remote_config.json",
        R"({"remoteItems": {}, "abRecords": {"LevelsDistanceConfig": {"enabled": true, "distancesFactor": [0.12, 1.0]}}})");
    TempDir::Write(data / "script.txt", "tap\npull 1\nrelease\nsteer 0 0.3 2\ncontinue\nwait 2\n");
    int exitCode = -1;
    const std::string log =
        Run("--seconds 70 --input-script '" + (data / "script.txt").string() + "'", &exitCode);
    ASSERT_EQ(exitCode, 0) << log;
    const size_t unlocked = log.find("[UniversesCanvas] unlocked level 2");
    const size_t next = log.find("[GameplayHandler] going to the next level");
    ASSERT_NE(unlocked, std::string::npos) << log;
    ASSERT_NE(next, std::string::npos) << log;
    EXPECT_LT(unlocked, next);
    EXPECT_NE(log.find("[Levels] level \"Level_2\" built"), std::string::npos);
}

TEST_F(MetaScreensRunTest, TheGlobeAndTheHangarLoadByNameInADeveloperRun) {
    int exitCode = -1;
    std::string log = Run("--dev-tools --scene LevelSelect --seconds 4", &exitCode);
    EXPECT_EQ(exitCode, 0) << log;
    EXPECT_NE(log.find("[LevelSelect] globe turned to level 1"), std::string::npos) << log;
    log = Run("--dev-tools --scene Hangar --seconds 4", &exitCode);
    EXPECT_EQ(exitCode, 0) << log;
    EXPECT_NE(log.find("headless: 240 frames, scene \"Hangar\""), std::string::npos) << log;
}

}  // namespace
