// The screens as a new player sees them in a 1080 x 1920 window: the upgrade screen of the second
// attempt (cards in their colours, tap to fly), the flight (speedometer dial, distance label), the
// after-crash panel (title ribbon, coin amount, double and collect buttons), the power bar a
// player from the second engine tier gets for a video (its title and gauge over the slingshot), and
// the rocket buy button's gem strip where gems pay. Each picture is the last frame of a windowed
// run; the regions are where the screens' builders place those parts on the reference screen,
// given in pixels from the bottom left.
//
// A windowed run follows the real clock, so on a busy machine a moment may come late: a run whose
// log shows the picture was taken too early or too late is run again with the time moved.
//
// Needs the game executable (PLANE_GAME_EXECUTABLE, set by CTest) and a display; skips otherwise.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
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
    /// prepare (when given) may change the data folder first.
    std::string Run(const std::string& script, double seconds,
                    const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        const std::filesystem::path data = folder / "data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "remote_config.json") << TestSupport::CampaignWithoutStartPanels();
        if (prepare) prepare(data);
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

    /// The upgrade screen after one collected flight: run again with more time until the log
    /// shows the collect and shown(picture) holds, five tries at most; the log of the last run.
    std::string UpgradeScreen(const std::function<bool(const Texture2D&)>& shown,
                              std::shared_ptr<Texture2D>& picture,
                              const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        // A new player's first attempt hides the upgrade screen (the first flight starts by itself);
        // after one collected flight the level reloads on it and stays there until tap to fly.
        const std::string script = "tap\npull 1\nrelease\nsteer 0 -1 4\ncollect\nwait 120\n";
        double seconds = 40.0;
        std::string log;
        for (int attempt = 0; attempt < 5; ++attempt) {
            log = Run(script, seconds, prepare);
            if (status != 0) return log;
            if (!Before(log, "[GameplayHandler] collected")) {
                seconds += 15.0;
                continue;
            }
            picture = Picture();
            if (picture == nullptr || shown(*picture)) break;
            seconds += 6.0;  // the level was still reloading
        }
        return log;
    }

    std::string executable;
    std::filesystem::path folder;
    int status = -1;
};

TEST_F(ScreensScreenshotTest, TheUpgradeScreenShowsTheThreeCardsInTheirColoursAndTapToFly) {
    // The cards sit 470 above the bottom, 340 apart; the boxes are between their level and steps,
    // the slingshot one left of where the upgrades tutorial points.
    auto cardsShown = [](const Texture2D& p) {
        return Orange(Mean(p, {100, 481, 8})) && Blue(Mean(p, {540, 481, 8})) &&
               Greenish(Mean(p, {880, 481, 8}));
    };
    std::shared_ptr<Texture2D> picture;
    const std::string log = UpgradeScreen(cardsShown, picture);
    ASSERT_EQ(status, 0) << log;
    ASSERT_TRUE(Before(log, "[GameplayHandler] collected")) << log;
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(Orange(Mean(*picture, {100, 481, 8}))) << "slingshot card";
    EXPECT_TRUE(Blue(Mean(*picture, {540, 481, 8}))) << "engine card";
    EXPECT_TRUE(Greenish(Mean(*picture, {880, 481, 8}))) << "income card";
    // Tap to fly: 760 above the bottom, left of its caption.
    EXPECT_TRUE(Greenish(Mean(*picture, {290, 760, 8}))) << "tap-to-fly button";
}

TEST_F(ScreensScreenshotTest, TheFlightShowsTheSpeedometerAndTheDistance) {
    const std::string script = "tap\npull 1\nrelease\nsteer 0 0.25 30\n";
    // The dial (330 across, its corner 36 in and 300 up, the hub at 201, 465): a patch of its dark
    // face right of the hub, below where the needle can point and above the figures.
    const Box face{286, 445, 15};
    auto faceColour = [](Color c) { return c.b > c.r && c.r + c.g + c.b < 1.4f; };
    // Between the launch and the crash: narrow the moment down from both sides. On a loaded
    // machine the launch comes a second or two earlier or later from run to run, which can be
    // more than the flight lasts, so the search gets a dozen tries. The dial fades in over half a
    // second after the launch: a picture in the air that catches it still faint counts as early.
    double early = 0.0, late = 0.0, seconds = 16.0;
    std::string log;
    std::shared_ptr<Texture2D> picture;
    for (int attempt = 0; attempt < 12; ++attempt) {
        log = Run(script, seconds);
        ASSERT_EQ(status, 0) << log;
        double step = 8.0;
        if (!Before(log, "flight model on")) {
            early = seconds;  // still on the slingshot
        } else if (Before(log, "[GameplayHandler] crashed")) {
            late = seconds;
        } else {
            picture = Picture();
            if (picture == nullptr || Share(*picture, face, faceColour) > 0.8f) break;
            early = seconds;
            step = 0.75;
        }
        seconds = late > 0.0 ? (early + late) * 0.5 : seconds + step;
    }
    ASSERT_TRUE(Before(log, "flight model on") && !Before(log, "[GameplayHandler] crashed"))
        << "no picture of the plane in the air\n"
        << log;
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(Share(*picture, face, faceColour), 0.8f) << "speedometer face";
    const Color mean = Mean(*picture, face);
    EXPECT_GT(mean.b, mean.r) << "speedometer face";
    EXPECT_LT(mean.r + mean.g + mean.b, 1.4f) << "speedometer face";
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

/// Starts the game once headless in data, so it writes a save, then raises the first level's engine
/// to the start of its third tier (the power launch is offered from the second).
void SaveWithEngineLevel(const std::string& executable, const std::filesystem::path& data, int engineLevel) {
    const std::string command = "\"" + executable + "\" --headless --seconds 2 --data-dir \"" +
                                data.string() + "\" > \"" + (data / "first_run.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::filesystem::path file = data / "PersistentData.data";
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    auto read = Game::Managers::PersistentDataSerializer::Deserialize(bytes);
    ASSERT_TRUE(read.data.has_value()) << read.error;
    ASSERT_FALSE(read.data->levelDatasList.empty());
    read.data->levelDatasList[0].engineLevel = engineLevel;
    read.data->engineLevel = engineLevel;
    std::vector<uint8_t> out;
    ASSERT_TRUE(Game::Managers::PersistentDataSerializer::Serialize(*read.data, out));
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

TEST_F(ScreensScreenshotTest, WithGemsTheRocketBuyButtonOffersItsGemStripInPlaceOfTheVideo) {
    // Gems are off in the built-in campaign; this run's campaign switches them on. The first level
    // offers the rocket only from engine tier 2.
    auto prepare = [this](const std::filesystem::path& data) {
        SaveWithEngineLevel(executable, data, 10);
        nlohmann::json campaign = nlohmann::json::parse(TestSupport::CampaignWithoutStartPanels());
        campaign["abRecords"]["GemConfig"] = {{"useGems", true}};
        std::ofstream(data / "remote_config.json", std::ios::trunc) << campaign.dump();
    };
    // The rocket buy button stands at the right edge 1120 above the bottom; its gem strip along its
    // foot, the box right of the price.
    const Box strip{1000, 1151, 8};
    std::shared_ptr<Texture2D> picture;
    const std::string log =
        UpgradeScreen([&](const Texture2D& p) { return Share(p, strip, Blue) > 0.5f; }, picture, prepare);
    ASSERT_EQ(status, 0) << log;
    ASSERT_TRUE(Before(log, "[GameplayHandler] collected")) << log;
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(Share(*picture, strip, Blue), 0.5f) << "the gem strip";
    EXPECT_EQ(Share(*picture, strip, Purple), 0.0f) << "no video strip beside it";
    // The gem on the strip's left end.
    EXPECT_GT(Share(*picture, {882, 1151, 10}, [](Color c) { return c.b > 0.8f && c.g > 0.7f; }), 0.05f)
        << "the gem icon";
}

TEST_F(ScreensScreenshotTest, ThePowerBarSwingsOverTheSlingshotAfterItsVideo) {
    // Tap to fly, then the offer beside the slingshot: its video, then the bar until the release.
    const std::string script = "tap\npowerlaunch\nwait 120\n";
    auto prepare = [this](const std::filesystem::path& data) { SaveWithEngineLevel(executable, data, 10); };
    // The bar's panel (480 x 470, 380 above the middle): its gold title near the top, the gauge's
    // dark face below the hub, right of where the needle swings.
    auto barShown = [](const Texture2D& p) { return Share(p, {540, 1525, 30}, Gold) > 0.05f; };
    double seconds = 24.0;
    std::string log;
    std::shared_ptr<Texture2D> picture;
    for (int attempt = 0; attempt < 6; ++attempt) {
        log = Run(script, seconds, prepare);
        ASSERT_EQ(status, 0) << log;
        ASSERT_EQ(log.find("no MasterSlingshotOffer to press"), std::string::npos) << "the offer was there\n"
                                                                                   << log;
        if (!Before(log, "step 2: powerlaunch")) {
            seconds += 12.0;
            continue;
        }
        picture = Picture();
        ASSERT_NE(picture, nullptr);
        if (barShown(*picture)) break;
        seconds += 6.0;  // the video was still playing
    }
    ASSERT_TRUE(Before(log, "step 2: powerlaunch")) << log;
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(Share(*picture, {540, 1525, 30}, Gold), 0.05f) << "the bar's title";
    const Color face = Mean(*picture, {600, 1190, 8});
    EXPECT_GT(face.b, face.r) << "the gauge's face";
    EXPECT_LT(face.r + face.g + face.b, 1.4f) << "the gauge's face";
}

}  // namespace
