/*
 * Checks the command line and the run loop of AppRunner: which arguments ParseArgs accepts, what
 * its errors mention, and the exit code and output of a run. The run tests register a scene at
 * index 0, run headless with stdout captured, and keep their files in a directory of their own.
 * Developer switches live in a registry shared by the whole process, so the test that adds some
 * clears it before and after.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Application.h"

using namespace Engine;
using namespace EngineTest;

namespace {

class AppRunnerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes running side by side apart. Only the path is made
        // here; a leftover directory of that name is removed.
        dir = std::filesystem::temp_directory_path() / ("plane-game-runner-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        // The engine goes down before the directory holding its log is deleted.
        EngineFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(AppRunnerTest, ParsesArgumentsAndRejectsBadOnes) {
    AppOptions o;
    std::string error;
    EXPECT_TRUE(AppRunner::ParseArgs(
        {"--headless", "--seconds", "5", "--data-dir", "/tmp/x", "--frame-step", "0.05"}, o, error));
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 5.0);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_DOUBLE_EQ(o.frameStep, 0.05);

    // The error must contain this fragment, so a case can't pass by being refused for some
    // unrelated reason.
    struct Bad {
        std::vector<std::string> args;
        const char* mentions;
    };
    // A number must be read to its end, so "5x" fails. 100 s at a step of 1e-300 would be 1e302
    // frames, and is refused whichever of the two switches comes first.
    for (const Bad& bad : std::vector<Bad>{{{"--seconds"}, "--seconds"},
                                           {{"--seconds", "-1"}, "--seconds"},
                                           {{"--seconds", "5x"}, "5x"},
                                           {{"--frame-step", "0"}, "--frame-step"},
                                           // Frame counts that do not fit a run.
                                           {{"--seconds", "1e99"}, "frames"},
                                           {{"--seconds", "100", "--frame-step", "1e-300"}, "frames"},
                                           {{"--frame-step", "1e-300", "--seconds", "100"}, "frames"},
                                           {{"--headless", "--frame-step", "1e-300"}, "frames"},
                                           {{"--data-dir", ""}, "--data-dir"},
                                           {{"--fly"}, "--fly"}}) {
        // Fresh options for each case, so no value carries over from an earlier one.
        AppOptions opts;
        std::string err;
        EXPECT_FALSE(AppRunner::ParseArgs(bad.args, opts, err)) << bad.mentions;
        EXPECT_NE(err.find(bad.mentions), std::string::npos) << err;
    }
}

TEST_F(AppRunnerTest, DeveloperSwitchesWorkOnlyInADeveloperRun) {
    AppRunner::ClearDeveloperSwitches();
    // The check returns an empty string to accept a value, or the error text to refuse it. "N"
    // names the value in the usage text and in the error for a missing value.
    AppRunner::AddDeveloperSwitch({"--level", "N", "start at level N", [](const std::string& v) {
                                       return v == "3" || v == "12" ? std::string()
                                                                    : std::string("bad level");
                                   }});
    // An empty value name makes this a plain flag: it takes no argument and needs no check.
    AppRunner::AddDeveloperSwitch({"--fps-probe", "", "a flag", nullptr});
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* mentions;
    };
    // The third case puts --dev-tools last and still passes, so permission can't be judged until
    // all arguments have been read.
    for (const Case& c : std::vector<Case>{
             {{"--level", "3"}, false, "developer run"},
             {{"--fps-probe"}, false, "--dev-tools"},
             {{"--level", "3", "--dev-tools"}, true, ""},
             {{"--dev-tools", "--level", "12", "--fps-probe"}, true, ""},
             {{"--dev-tools", "--level", "0"}, false, "bad level"},
             {{"--dev-tools", "--level"}, false, "N"},
         }) {
        AppOptions o;
        // A debug build starts with this on, which would let the first two cases through.
        o.devTools = false;
        std::string err;
        EXPECT_EQ(AppRunner::ParseArgs(c.args, o, err), c.ok) << c.args.front() << " " << err;
        if (!c.ok) {
            EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        } else {
            EXPECT_TRUE(o.devTools);
        }
    }
    AppOptions o;
    o.devTools = false;
    std::string err;
    ASSERT_TRUE(AppRunner::ParseArgs({"--dev-tools", "--level", "12", "--fps-probe"}, o, err));
    EXPECT_EQ(o.developerSwitches.at("--level"), "12");
    // A flag that was given is stored with an empty value; its presence in the map is what counts.
    EXPECT_EQ(o.developerSwitches.at("--fps-probe"), "");
    EXPECT_NE(AppRunner::Usage().find("--level N"), std::string::npos);

    // A normal run stops with code 2 before anything runs.
    std::vector<std::string> argv = {"plane_game", "--headless", "--level", "3"};
    // Main wants mutable char pointers. These point into the strings of argv, which must stay
    // alive and unchanged during the call.
    std::vector<char*> ptrs;
    for (auto& a : argv) ptrs.push_back(a.data());
    testing::internal::CaptureStderr();
    // In a debug build these arguments are allowed and would start a real run, so Main is called
    // only in other builds.
    int code = AppOptions::DebugBuild ? 2 : AppRunner::Main(static_cast<int>(ptrs.size()), ptrs.data());
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    if (!AppOptions::DebugBuild) {
        EXPECT_NE(printed.find("developer switch"), std::string::npos) << printed;
    }
    // Later tests in this process would otherwise still find these switches.
    AppRunner::ClearDeveloperSwitches();
}

TEST_F(AppRunnerTest, HeadlessRunCountsFramesWritesTheLogAndExitsZero) {
    SceneManager::RegisterScene("Scenes/GameStart", 0, [](Scene) { GameObject::Create("Boot"); });
    AppOptions o;
    o.headless = true;
    // 300 frames in 5 s means the default step is 1/60 s.
    o.seconds = 5.0;
    o.dataDir = dir.string();
    testing::internal::CaptureStdout();
    int code = AppRunner(o).Run();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // Compared whole: a headless run may print nothing else to stdout. The scene is shown by the
    // last part of its path.
    EXPECT_EQ(out, "headless: 300 frames, scene \"GameStart\"\n");
    EXPECT_EQ(Application::persistentDataPath(), dir.string());
    EXPECT_TRUE(std::filesystem::exists(dir / "Player.log"));
    EXPECT_EQ(Time::frameCount(), 300);
}

// No run time is given, so the run ends through Quit.
TEST_F(AppRunnerTest, QuitEndsTheRunWithItsCodeAndBehavioursHearIt) {
    SceneManager::RegisterScene("Scenes/Boot", 0, [this](Scene) {
        AddProbe(GameObject::Create("Q"), j, "q", {{"Update", [](Probe&) {
                                                        // Frames count from 0 during Update, so quitting in
                                                        // frame 9 makes 10 frames; the quitting frame is
                                                        // still counted.
                                                        if (Time::frameCount() == 9) Application::Quit(3);
                                                    }}});
    });
    bool quitting = false;
    Subscription s = Application::quitting.Subscribe([&] { quitting = true; });
    AppOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    testing::internal::CaptureStdout();
    int code = AppRunner(o).Run();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 3);
    EXPECT_EQ(out, "headless: 10 frames, scene \"Boot\"\n");
    EXPECT_TRUE(quitting);
}

TEST_F(AppRunnerTest, MainReturnsTwoForBadArguments) {
    const char* argv[] = {"plane_game", "--what"};
    testing::internal::CaptureStderr();
    // The count includes the program name, as in a real main.
    int code = AppRunner::Main(2, const_cast<char**>(argv));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("unknown argument '--what'"), std::string::npos);
    EXPECT_NE(err.find("usage:"), std::string::npos);
}

TEST_F(AppRunnerTest, DefaultDataDirFollowsXdg) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because a later setenv may invalidate the pointer that getenv returned.
    std::string saved = oldXdg != nullptr ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(AppRunner::DefaultDataDir(), "/data/home/plane-game");
    setenv("XDG_DATA_HOME", "relative", 1);  // ignored
    setenv("HOME", "/home/pilot", 1);
    EXPECT_EQ(AppRunner::DefaultDataDir(), "/home/pilot/.local/share/plane-game");
    // An unset variable is not the same as an empty one, so it is removed again instead of being
    // set to "".
    if (oldXdg != nullptr)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// Needs no engine fixture, since it only parses. The -1 that stands for "not asked" can't be typed
// as a value: it is refused like 5, fractions and words.
TEST(AppRunnerVSync, TheSwitchTakesZeroToFourBlanksAndDefaultsToTheGamesSetting) {
    AppOptions o;
    std::string error;
    EXPECT_EQ(o.vsync, -1) << "the game's own setting unless asked";
    EXPECT_TRUE(AppRunner::ParseArgs({"--vsync", "1"}, o, error));
    EXPECT_EQ(o.vsync, 1);
    for (const char* bad : {"5", "-1", "1.5", "on"}) {
        AppOptions opts;
        EXPECT_FALSE(AppRunner::ParseArgs({"--vsync", bad}, opts, error)) << bad;
        EXPECT_NE(error.find("--vsync"), std::string::npos);
    }
}
