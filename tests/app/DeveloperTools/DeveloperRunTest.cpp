// The real game and its developer switches: "--scene" goes to a registered scene after start-up in
// a developer run, refuses an unknown name, and a normal run refuses it altogether; "--level N"
// starts each of the twelve levels, built for real and prewarmed on its first load.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../engine/Utils/TempDir.h"

namespace {

class DeveloperRunTest : public ::testing::Test {
protected:
    int Run(const std::string& arguments, int seconds = 4) {
        std::string command = std::string("'") + PLANE_GAME_EXECUTABLE_PATH + "' --headless --seconds " +
                              std::to_string(seconds) + " --data-dir '" + data.path().string() + "' " +
                              arguments + " > '" + (data / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return TempDir::Read(data / "out.txt"); }

    TempDir data;
};

TEST_F(DeveloperRunTest, SceneSwitchGoesThereRefusesUnknownNamesAndNeedsADeveloperRun) {
    EXPECT_EQ(Run("--dev-tools --scene Scenes/Levels/Level_2"), 0) << Output();
    EXPECT_NE(Output().find("developer start in scene \"Scenes/Levels/Level_2\""), std::string::npos)
        << Output();
    EXPECT_NE(Output().find("[Levels] level \"Level_2\" built"), std::string::npos) << Output();

    EXPECT_EQ(Run("--dev-tools --scene NoSuchScene"), 2);
    EXPECT_NE(Output().find("'NoSuchScene'"), std::string::npos) << Output();

    EXPECT_EQ(Run("--scene Scenes/Levels/Level_2"), 2);
    EXPECT_NE(Output().find("developer switch"), std::string::npos) << Output();
}

// A VIP subscription bought through its button's path, then a VIP level played: the purchase is
// delivered and the level is built and runs for real.
TEST_F(DeveloperRunTest, AVipSubscriptionBoughtThenAVipLevelPlays) {
    EXPECT_EQ(Run("--dev-tools --buy oneweek --scene Scenes/Levels/Level_VIP_1 --autoplay", 10), 0)
        << Output();
    const std::string out = Output();
    EXPECT_NE(out.find("[IAP] delivered io.dravel.plane.oneweek"), std::string::npos) << out;
    EXPECT_NE(out.find("[Levels] level \"Level_VIP_1\" built"), std::string::npos) << out;
    EXPECT_NE(out.find("scene \"Level_VIP_1\""), std::string::npos) << out;
    EXPECT_EQ(out.find("empty fallback"), std::string::npos) << out;
    EXPECT_NE(out.find(": release"), std::string::npos) << "a flight was launched in it";
}

TEST_F(DeveloperRunTest, EveryLevelStartsBuiltForRealAndPrewarmsOnItsFirstLoad) {
    for (int n = 1; n <= 12; ++n) {
        const std::string level = std::to_string(n);
        ASSERT_EQ(Run("--dev-tools --level " + level), 0) << Output();
        const std::string out = Output();
        EXPECT_NE(out.find("[Levels] level \"Level_" + level + "\" built"), std::string::npos) << out;
        EXPECT_NE(out.find("PREWARM False"), std::string::npos) << "level " << n;
        for (const char* wrong :
             {"No level data for the active scene", "placeholder level scene", "empty fallback"})
            EXPECT_EQ(out.find(wrong), std::string::npos) << "level " << n << ": " << wrong;
    }
    EXPECT_EQ(Run("--level 3"), 2) << "a normal run refuses it";
}

}  // namespace
