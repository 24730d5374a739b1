// The real game on its levels: "--fps" logs the frame counter once a second in any run (and only
// with the switch), and the live event's level starts built for real and prewarms on its first
// load, as the twelve universe levels do.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../Support/GameProcess.h"

namespace {

class LevelRunTest : public ::testing::Test {
protected:
    AppTest::GameRun Run(std::vector<std::string> arguments, int seconds) {
        arguments.insert(arguments.begin(), {"--headless", "--seconds", std::to_string(seconds), "--data-dir",
                                             data.path().string()});
        return last = AppTest::RunGame(arguments);
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> found;
        std::istringstream in(last.output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }

    TempDir data;
    AppTest::GameRun last;
};

TEST_F(LevelRunTest, TheFpsSwitchLogsTheFrameCounterOnceASecond) {
    ASSERT_EQ(Run({"--fps"}, 5).exitCode, 0) << last.output;
    std::vector<std::string> readings = Lines("[FrameCounter] ");
    // Five seconds of headless frames: a reading at the end of each whole second.
    EXPECT_GE(readings.size(), 4u) << last.output;
    EXPECT_LE(readings.size(), 5u) << last.output;
    for (const std::string& line : readings) {
        // The headless runner steps 1/60 s a frame, whatever the machine.
        EXPECT_NE(line.find("60.0 fps, scene \""), std::string::npos) << line;
    }

    ASSERT_EQ(Run({}, 3).exitCode, 0) << last.output;
    EXPECT_TRUE(Lines("[FrameCounter] ").empty()) << "only with --fps";
}

TEST_F(LevelRunTest, TheEventLevelStartsBuiltForRealAndPrewarmsOnItsFirstLoad) {
    ASSERT_EQ(Run({"--dev-tools", "--level", "event"}, 4).exitCode, 0) << last.output;
    const std::string& out = last.output;
    EXPECT_NE(out.find("[Levels] level \"Level_Spring\" built"), std::string::npos) << out;
    EXPECT_NE(out.find("PREWARM False"), std::string::npos) << out;
    for (const char* wrong :
         {"No level data for the active scene", "placeholder level scene", "empty fallback"})
        EXPECT_EQ(out.find(wrong), std::string::npos) << wrong;
}

}  // namespace
