// `plane_game --seconds 8 --screenshot shot.png` shows the first level: the picture is not blank,
// and where the upgrade camera sees the sky, the ground beside the launch platform and the plane,
// the picture has sky, ground and plane colours. The regions come from the same level built here
// without a window: its upgrade camera projects the plane and a ground point into the picture.
//
// Needs the game executable (PLANE_GAME_EXECUTABLE, set by CTest) and a display; skips otherwise.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "Game/Content/Levels/GameplayTemplates.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Content/Levels/LevelScenes.h"
#include "Game/Content/Planes/PlaneTemplates.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "Game/Others/VirtualCamera/VirtualCamera.h"
#include "engine/CameraRig/RigCamera.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Templates.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/CameraView.h"
#include "engine/Rendering/Texture2D.h"
#include "game/Support/ScreenshotCampaign.h"

using namespace Engine;
using Game::Content::Levels::LevelSceneReferences;

namespace {

struct Region {
    Color mean;
    int distinctColours = 0;
    int pixels = 0;
};

/// Mean colour and the number of distinct colours (4 bits per channel) in a box of the picture.
Region Measure(const Texture2D& picture, Vector2 centre, int halfSize) {
    Region r;
    std::set<int> colours;
    float sr = 0, sg = 0, sb = 0;
    for (int y = static_cast<int>(centre.y) - halfSize; y <= static_cast<int>(centre.y) + halfSize; ++y) {
        for (int x = static_cast<int>(centre.x) - halfSize; x <= static_cast<int>(centre.x) + halfSize; ++x) {
            if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
            Color32 c = picture.GetPixel32(x, y);
            colours.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
            sr += c.r / 255.0f;
            sg += c.g / 255.0f;
            sb += c.b / 255.0f;
            ++r.pixels;
        }
    }
    if (r.pixels > 0) r.mean = Color(sr / r.pixels, sg / r.pixels, sb / r.pixels);
    r.distinctColours = static_cast<int>(colours.size());
    return r;
}

float Difference(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class LevelScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* exe = std::getenv("PLANE_GAME_EXECUTABLE");
        if (exe == nullptr || exe[0] == '\0')
            GTEST_SKIP() << "PLANE_GAME_EXECUTABLE is not set (CTest sets it)";
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0') GTEST_SKIP() << "no display";
        executable = exe;
        folder =
            std::filesystem::temp_directory_path() /
            ("plane_game_screenshot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        FrameLoop::Reset();
        Physics::ResetSettings();
        LayerMask::ResetLayerNames();
        Templates::Clear();
        Game::Content::Levels::LevelScenes::ResetRegistrations();
        Debug::SetConsoleEnabled(true);
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    std::string executable;
    std::filesystem::path folder;
};

TEST_F(LevelScreenshotTest, TheFirstLevelShowsSkyGroundAndThePlane) {
    // Under the sanitizers the window's system libraries (X, D-Bus, the software GL driver) leave
    // allocations behind at exit, as in the GL tests; the game's own code is leak-checked by the
    // headless level tests. The child process reads this at its start; this one is running.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 0);
    std::filesystem::path shot = folder / "shot.png";
    // A busy software renderer draws few frames: a picture taken before the level was shown is
    // taken again with more time (a fresh data folder each time, so each run is a first start).
    for (int seconds = 8; seconds <= 32; seconds *= 2) {
        std::filesystem::remove_all(folder / "data");
        std::filesystem::create_directories(folder / "data");
        std::ofstream(folder / "data" / "remote_config.json") << TestSupport::CampaignWithoutStartPanels();
        std::string command = "\"" + executable + "\" --seconds " + std::to_string(seconds) +
                              " --screenshot \"" + shot.string() + "\" --data-dir \"" +
                              (folder / "data").string() + "\" > \"" + (folder / "log.txt").string() +
                              "\" 2>&1";
        int status = std::system(command.c_str());
        ASSERT_EQ(status, 0) << "the game failed; its log is in " << (folder / "log.txt");
        std::ifstream logFile(folder / "log.txt");
        const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
        const size_t shown = log.find("--- prewarm of the level done");
        if (shown != std::string::npos && shown < log.find("Screenshot: frame")) break;
    }
    std::shared_ptr<Texture2D> picture = Texture2D::LoadFromFile(shot.string());
    ASSERT_NE(picture, nullptr);
    ASSERT_GT(picture->width(), 300);
    ASSERT_GT(picture->height(), picture->width());  // portrait

    // Not blank: many colours over the whole picture.
    Region whole = Measure(*picture, {picture->width() * 0.5f, picture->height() * 0.5f}, picture->height());
    EXPECT_GT(whole.distinctColours, 60);

    // The same level without a window, for where things are in the picture.
    Debug::SetConsoleEnabled(false);
    FrameLoop::Reset();
    ASSERT_EQ(Game::Content::Planes::PlaneTemplates::RegisterAll(), 7);
    Game::Content::Levels::GameplayTemplates::RegisterAll();
    Game::Content::Levels::LevelScenes::Register("Level_1", -1);
    SceneManager::LoadScene(Game::Content::Levels::LevelScenes::ScenePath("Level_1"));
    for (int i = 0; i < 30; ++i) FrameLoop::Tick(0.02);
    LevelSceneReferences* level = LevelSceneReferences::FindInScene();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->CurrentPlane(), nullptr);
    Transform* eye = level->upgradeModeVirtualCamera->rigTransform();
    CameraView view;
    view.position = eye->position();
    view.rotation = eye->rotation();
    view.fieldOfView = level->upgradeModeVirtualCamera->rig()->lens.fieldOfView;
    view.pixelRect = {0.0f, 0.0f, static_cast<float>(picture->width()),
                      static_cast<float>(picture->height())};
    auto inPicture = [&](Vector3 p) {
        return p.z > 0.0f && p.x > 40.0f && p.y > 40.0f && p.x < picture->width() - 40.0f &&
               p.y < picture->height() - 40.0f;
    };

    // The plane, around its main body: the many colours of a small painted model.
    Vector3 planeAt =
        view.WorldToScreenPoint(level->CurrentPlane()->GetPlaneModel()->mainRigidbody->position());
    ASSERT_TRUE(inPicture(planeAt)) << planeAt.x << ", " << planeAt.y;
    Region plane = Measure(*picture, planeAt, picture->width() / 14);
    EXPECT_GE(plane.distinctColours, 20);  // the bare deck there would show a handful

    // The screens (top bar, side buttons, navigation bar) cover the picture's edges; the world is
    // judged in the open band between them.
    auto inOpenBand = [&](Vector3 p) {
        return inPicture(p) && p.y > picture->height() * 0.15f && p.y < picture->height() * 0.85f &&
               p.x < picture->width() * 0.75f;
    };

    // Ground beside the launch platform: grass green (the first spot beside it in the open band).
    std::optional<Vector3> groundAt;
    for (float dz : {-14.0f, 0.0f, 14.0f, 28.0f, 42.0f}) {
        Vector3 groundPoint = level->createPlanePoint->position() + Vector3{-14.0f, 0.0f, dz};
        groundPoint.y = level->terrain->HeightAt(groundPoint.x, groundPoint.z);
        Vector3 at = view.WorldToScreenPoint(groundPoint);
        if (inOpenBand(at)) {
            groundAt = at;
            break;
        }
    }
    ASSERT_TRUE(groundAt) << "no ground beside the platform in the open part of the picture";
    Region ground = Measure(*picture, *groundAt, 12);
    EXPECT_GT(ground.mean.g, ground.mean.r) << "ground";
    EXPECT_GT(ground.mean.g, ground.mean.b) << "ground";

    // The sky: somewhere in the upper open band (props may stand in front of parts of it), blue.
    std::optional<Region> sky;
    for (float y = 0.84f; y > 0.6f && !sky; y -= 0.02f)
        for (float x = 0.1f; x < 0.75f && !sky; x += 0.05f) {
            Region r = Measure(*picture, {picture->width() * x, picture->height() * y}, 10);
            if (r.mean.b > r.mean.r + 0.1f && r.mean.b >= r.mean.g) sky = r;
        }
    ASSERT_TRUE(sky) << "no sky above the horizon";

    // Three different things.
    EXPECT_GT(Difference(sky->mean, ground.mean), 0.3f);
    EXPECT_GT(Difference(plane.mean, sky->mean), 0.2f);
    EXPECT_GT(Difference(plane.mean, ground.mean), 0.1f);
}

}  // namespace
