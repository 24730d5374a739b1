// The real game on its levels: "--fps" logs the frame counter once a second in any run (and only
// with the switch), and the live event's level starts built for real and prewarms on its first
// load, as the twelve universe levels do.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../../engine/Utils/TempDir.h"

namespace {

class LevelRunTest : public ::testing::Test {
protected:
    int Run(const std::string& arguments, int seconds) {
        std::string command = std::string("'") + PLANE_GAME_EXECUTABLE_PATH + "' --headless --seconds " +
                              std::to_string(seconds) + " --data-dir '" + data.path().string() + "' " +
                              arguments + " > '" + (data / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return TempDir::Read(data / "out.txt"); }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> found;
        std::istringstream in(Output());
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }

    TempDir data;
};

TEST_F(LevelRunTest, TheFpsSwitchLogsTheFrameCounterOnceASecond) {
    ASSERT_EQ(Run("--fps", 5), 0) << Output();
    std::vector<std::string> readings = Lines("[FrameCounter] ");
    // Five seconds of headless frames: a reading at the end of each whole second.
    EXPECT_GE(readings.size(), 4u) << Output();
    EXPECT_LE(readings.size(), 5u) << Output();
    for (const std::string& line : readings) {
        // The headless runner steps 1/60 s a frame, whatever the machine.
        EXPECT_NE(line.find("60.0 fps, scene \""), std::string::npos) << line;
    }

    ASSERT_EQ(Run("", 3), 0) << Output();
    EXPECT_TRUE(Lines("[FrameCounter] ").empty()) << "only with --fps";
}

TEST_F(LevelRunTest, TheEventLevelStartsBuiltForRealAndPrewarmsOnItsFirstLoad) {
    ASSERT_EQ(Run("--dev-tools --level event", 4), 0) << Output();
    const std::string out = Output();
    EXPECT_NE(out.find("[Levels] level \"Level_Spring\" built"), std::string::npos) << out;
    EXPECT_NE(out.find("PREWARM False"), std::string::npos) << out;
    for (const char* wrong :
         {"No level data for the active scene", "placeholder level scene", "empty fallback"})
        EXPECT_EQ(out.find(wrong), std::string::npos) << wrong;
}

}  // namespace
