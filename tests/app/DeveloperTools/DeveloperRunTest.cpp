// The real game and its developer switches: "--scene" goes to a registered scene after start-up in
// a developer run, refuses an unknown name, and a normal run refuses it altogether.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../engine/Utils/TempDir.h"

namespace {

class DeveloperRunTest : public ::testing::Test {
protected:
    int Run(const std::string& arguments) {
        std::string command = std::string("'") + PLANE_GAME_EXECUTABLE_PATH +
                              "' --headless --seconds 4 --data-dir '" + data.path().string() + "' " +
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

}  // namespace
