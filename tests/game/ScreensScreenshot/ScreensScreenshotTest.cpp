// The screens as a new player sees them in a 1080 x 1920 window: the upgrade screen (cards in their
// colours, tap to fly), the flight (speedometer dial, distance label) and the after-crash panel
// (title ribbon, coin amount, double and collect buttons). Each picture is the last frame of a
// windowed run; the regions are where the screens' builders place those parts on the reference
// screen, given in pixels from the bottom left.
//
// A windowed run follows the real clock, so on a busy machine a moment may come late: a run whose
// log shows the picture was taken too early or too late is run again with the time moved.
//
// Needs the game executable (PLANE_GAME_EXECUTABLE, set by CTest) and a display; skips otherwise.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Rendering/Texture2D.h"
#include "game/Support/ScreenshotCampaign.h"

namespace {

using Engine::Color;
using Engine::Texture2D;

struct Box {
    int x, y, half;
};

Color Mean(const Texture2D& picture, Box b) {
    float r = 0, g = 0, bl = 0;
    int n = 0;
    for (int y = b.y - b.half; y <= b.y + b.half; ++y)
        for (int x = b.x - b.half; x <= b.x + b.half; ++x) {
            if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
            const Color c = picture.GetPixel(x, y);
            r += c.r;
            g += c.g;
            bl += c.b;
            ++n;
        }
    return n > 0 ? Color(r / n, g / n, bl / n) : Color(0, 0, 0);
}

/// Share of the box's pixels for which test holds.
template <class F>
float Share(const Texture2D& picture, Box b, F test) {
    int hits = 0, n = 0;
    for (int y = b.y - b.half; y <= b.y + b.half; ++y)
        for (int x = b.x - b.half; x <= b.x + b.half; ++x) {
            if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
            hits += test(picture.GetPixel(x, y)) ? 1 : 0;
            ++n;
        }
    return n > 0 ? static_cast<float>(hits) / static_cast<float>(n) : 0.0f;
}

bool Gold(Color c) {
    return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f;
}
bool Greenish(Color c) {
    return c.g > c.r + 0.2f && c.g > c.b + 0.2f;
}
bool Orange(Color c) {
    return c.r > 0.8f && c.g > 0.4f && c.g < 0.75f && c.b < 0.35f;
}
bool Blue(Color c) {
    return c.b > c.r + 0.3f && c.b > 0.7f;
}
bool Purple(Color c) {
    return c.b > 0.7f && c.r > 0.4f && c.g < c.r - 0.1f;
}

class ScreensScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* exe = std::getenv("PLANE_GAME_EXECUTABLE");
        if (exe == nullptr || exe[0] == '\0')
            GTEST_SKIP() << "PLANE_GAME_EXECUTABLE is not set (CTest sets it)";
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0') GTEST_SKIP() << "no display";
        executable = exe;
        setenv("LSAN_OPTIONS", "detect_leaks=0", 0);
        folder = std::filesystem::temp_directory_path() /
                 ("plane_game_screens_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (!folder.empty() && !HasFailure()) std::filesystem::remove_all(folder);
    }

    /// Plays script (none: empty) from a fresh data folder for seconds; the log of the run.
    std::string Run(const std::string& script, double seconds) {
        const std::filesystem::path data = folder / "data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "remote_config.json") << TestSupport::CampaignWithoutStartPanels();
        std::string command = "\"" + executable + "\" --seconds " + std::to_string(seconds) +
                              " --screenshot \"" + (folder / "shot.png").string() + "\" --data-dir \"" +
                              data.string() + "\"";
        if (!script.empty()) {
            std::ofstream(folder / "script.txt") << script;
            command += " --input-script \"" + (folder / "script.txt").string() + "\"";
        }
        command += " > \"" + (folder / "log.txt").string() + "\" 2>&1";
        status = std::system(command.c_str());
        std::ifstream in(folder / "log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::shared_ptr<Texture2D> Picture() {
        auto picture = Texture2D::LoadFromFile((folder / "shot.png").string());
        if (picture != nullptr && (picture->width() != 1080 || picture->height() != 1920)) {
            ADD_FAILURE() << "the window is " << picture->width() << "x" << picture->height()
                          << ", not the 1080x1920 reference screen";
            return nullptr;
        }
        return picture;
    }
    /// Whether marker appears in the log before the screenshot line.
    static bool Before(const std::string& log, const std::string& marker) {
        const size_t at = log.find(marker);
        const size_t shot = log.find("Screenshot:");
        return at != std::string::npos && shot != std::string::npos && at < shot;
    }

    std::string executable;
    std::filesystem::path folder;
    int status = -1;
};

TEST_F(ScreensScreenshotTest, TheUpgradeScreenShowsTheThreeCardsInTheirColoursAndTapToFly) {
    const std::string log = Run("", 8.0);
    ASSERT_EQ(status, 0) << log;
    auto picture = Picture();
    ASSERT_NE(picture, nullptr);
    // The cards sit 470 above the bottom, 340 apart; the box is between their level and steps.
    EXPECT_TRUE(Orange(Mean(*picture, {200, 470, 8}))) << "slingshot card";
    EXPECT_TRUE(Blue(Mean(*picture, {540, 470, 8}))) << "engine card";
    EXPECT_TRUE(Greenish(Mean(*picture, {880, 470, 8}))) << "income card";
    // Tap to fly: 760 above the bottom, left of its caption.
    EXPECT_TRUE(Greenish(Mean(*picture, {290, 760, 8}))) << "tap-to-fly button";
}

TEST_F(ScreensScreenshotTest, TheFlightShowsTheSpeedometerAndTheDistance) {
    const std::string script = "tap\npull 1\nrelease\nsteer 0 0.25 30\n";
    double seconds = 16.0;
    std::string log;
    for (int attempt = 0; attempt < 6; ++attempt) {
        log = Run(script, seconds);
        ASSERT_EQ(status, 0) << log;
        if (!Before(log, "flight model on")) {
            seconds += 8.0;  // still on the slingshot
            continue;
        }
        if (Before(log, "[GameplayHandler] crashed")) {
            seconds -= 3.0;
            continue;
        }
        break;
    }
    ASSERT_TRUE(Before(log, "flight model on") && !Before(log, "[GameplayHandler] crashed"))
        << "no picture of the plane in the air\n"
        << log;
    auto picture = Picture();
    ASSERT_NE(picture, nullptr);
    // The dial (330 across, its corner 36 in and 300 up): its dark face right of the hub and
    // above the figures, where the needle never points.
    const Color face = Mean(*picture, {286, 440, 10});
    EXPECT_GT(face.b, face.r) << "speedometer face";
    EXPECT_LT(face.r + face.g + face.b, 1.4f) << "speedometer face";
    // The distance label: white figures 330 below the top.
    EXPECT_GT(
        Share(*picture, {540, 1590, 50}, [](Color c) { return c.r > 0.93f && c.g > 0.93f && c.b > 0.93f; }),
        0.03f)
        << "distance label";
}

TEST_F(ScreensScreenshotTest, TheAfterCrashPanelShowsThePayoutAndItsTwoChoices) {
    // A dive into the ground: a crash, whatever the tuning; the panel then waits for a choice.
    const std::string script = "tap\npull 1\nrelease\nsteer 0 -1 4\nwait 120\n";
    double seconds = 24.0;
    std::string log;
    for (int attempt = 0; attempt < 5 && !Before(log, "after-crash panel:"); ++attempt) {
        log = Run(script, seconds);
        ASSERT_EQ(status, 0) << log;
        seconds += 12.0;
    }
    ASSERT_TRUE(Before(log, "after-crash panel:")) << log;
    auto picture = Picture();
    ASSERT_NE(picture, nullptr);
    // The card is centred 40 below the middle; its gold ribbon 590 above the middle, left of the title.
    EXPECT_TRUE(Gold(Mean(*picture, {240, 1550, 8}))) << "title ribbon";
    // The coin amount: gold figures in the dark inset 210 below the middle.
    EXPECT_GT(Share(*picture, {630, 760, 40}, Gold), 0.08f) << "coin amount";
    // The two choices 480 below the middle: double (purple) and collect (green), under their captions.
    EXPECT_TRUE(Purple(Mean(*picture, {300, 420, 8}))) << "double button";
    EXPECT_TRUE(Greenish(Mean(*picture, {760, 420, 8}))) << "collect button";
}

}  // namespace
