// Every level as a developer starts it (`plane_game --dev-tools --level N --screenshot`): the run
// builds the level itself (never a placeholder or the empty fallback), and no two of the twelve
// pictures look alike. Universe 2's levels come through their download, as in the game.
//
// Needs the game executable (PLANE_GAME_EXECUTABLE, set by CTest) and a display; skips otherwise.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Resources.h"
#include "engine/Math/Color.h"
#include "engine/Rendering/Texture2D.h"
#include "game/Support/ScreenshotCampaign.h"

using Engine::Color32;
using Engine::Texture2D;

namespace {

constexpr int kLevels = 12;
constexpr int kCellsX = 9;
constexpr int kCellsY = 16;

/// Mean colours of a coarse grid over the picture: what the level looks like at a glance.
std::vector<float> Signature(const Texture2D& picture) {
    std::vector<float> cells(kCellsX * kCellsY * 3, 0.0f);
    std::vector<int> counts(kCellsX * kCellsY, 0);
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3) {
            int cell = (y * kCellsY / picture.height()) * kCellsX + x * kCellsX / picture.width();
            Color32 c = picture.GetPixel32(x, y);
            cells[cell * 3] += c.r / 255.0f;
            cells[cell * 3 + 1] += c.g / 255.0f;
            cells[cell * 3 + 2] += c.b / 255.0f;
            ++counts[cell];
        }
    }
    for (size_t i = 0; i < counts.size(); ++i)
        for (int k = 0; k < 3; ++k) cells[i * 3 + k] /= static_cast<float>(std::max(counts[i], 1));
    return cells;
}

float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / static_cast<float>(a.size());
}

using TestSupport::CampaignWithoutStartPanels;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EveryLevelScreenshotTest, EachLevelBuildsForRealAndNoTwoLookAlike) {
    const char* exe = std::getenv("PLANE_GAME_EXECUTABLE");
    if (exe == nullptr || exe[0] == '\0') GTEST_SKIP() << "PLANE_GAME_EXECUTABLE is not set (CTest sets it)";
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') GTEST_SKIP() << "no display";
    setenv("LSAN_OPTIONS", "detect_leaks=0", 0);
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("plane_game_every_level_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);

    const std::string campaign = CampaignWithoutStartPanels();
    std::vector<std::vector<float>> signatures;
    for (int n = 1; n <= kLevels; ++n) {
        std::string level = std::to_string(n);
        std::filesystem::create_directories(folder / ("data" + level));
        std::ofstream(folder / ("data" + level) / "remote_config.json") << campaign;
        std::filesystem::path shot = folder / ("level" + level);
        shot += ".png";
        std::filesystem::path log = folder / ("level" + level);
        log += ".txt";
        // A busy software renderer draws few frames: a picture taken before the level was shown
        // (universe 2's download included) is taken again with more time.
        std::string text;
        for (int seconds = 10; seconds <= 40; seconds *= 2) {
            std::ostringstream command;
            command << '"' << exe << "\" --dev-tools --level " << n << " --seconds " << seconds
                    << " --screenshot \"" << shot.string() << "\" --data-dir \""
                    << (folder / ("data" + level)).string() << "\" > \"" << log.string() << "\" 2>&1";
            ASSERT_EQ(std::system(command.str().c_str()), 0) << "level " << n << ": see " << log;
            text = ReadAll(log);
            const size_t shown = text.find("--- prewarm of the level done");
            if (shown != std::string::npos && shown < text.find("Screenshot: frame")) break;
        }
        EXPECT_NE(text.find("[Levels] level \"Level_" + level + "\" built"), std::string::npos)
            << "level " << n << " was not built; see " << log;
        EXPECT_NE(text.find("scene \"Level_" + level + "\""), std::string::npos) << "level " << n;
        EXPECT_EQ(text.find("placeholder level scene"), std::string::npos) << "level " << n;
        EXPECT_EQ(text.find("empty fallback"), std::string::npos) << "level " << n;
        EXPECT_EQ(text.find("No level data for the active scene"), std::string::npos) << "level " << n;
        EXPECT_NE(text.find("PREWARM False"), std::string::npos) << "level " << n << " was not prewarmed";
        std::shared_ptr<Texture2D> picture = Texture2D::LoadFromFile(shot.string());
        ASSERT_NE(picture, nullptr) << "level " << n;
        signatures.push_back(Signature(*picture));
    }
    for (int a = 0; a < kLevels; ++a)
        for (int b = a + 1; b < kLevels; ++b)
            EXPECT_GT(MeanDifference(signatures[a], signatures[b]), 0.04f)
                << "levels " << a + 1 << " and " << b + 1 << " look alike";
    if (!HasFailure()) std::filesystem::remove_all(folder);
}

}  // namespace
