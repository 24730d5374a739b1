// The lighter world of weak devices: the terrain as one plain mesh, the low-end render pipeline
// settings while the level lives and the picture shrinking until the frame rate holds; the frame
// counters and the performance monitor's rating.

#include <gtest/gtest.h>

#include "Game/Features/PerformanceMonitor/FpsCounter.h"
#include "Game/Features/PerformanceMonitor/FrameCounter.h"
#include "Game/Features/PerformanceMonitor/PerformanceMonitor.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/RenderPipelineSettings.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/Terrain.h"
#include "engine/UI/Text.h"

using namespace Engine;
using Game::Features::PerformanceMonitor::FpsCounter;
using Game::Features::PerformanceMonitor::PerformanceMonitor;
using Game::Features::PerformanceMonitor::PerformanceRating;
using Game::OGOptimization::SabanaLevelOptimizer;

namespace {

class LowEndTest : public ::testing::Test {
protected:
    // Low-end mode and the pipeline settings are static and outlive a test, so each one begins
    // from the defaults with the mode off.
    void SetUp() override {
        FrameLoop::Reset();
        Debug::SetConsoleEnabled(false);
        SabanaLevelOptimizer::ResetLowEndMode();
        RenderPipelineSettings::Select(RenderPipelineSettings::Default());
    }
    // The scene goes before the settings are restored, so an optimizer that puts its own settings
    // back as it dies cannot have the last word.
    void TearDown() override {
        SceneManager::Reset();
        FrameLoop::Reset();
        SabanaLevelOptimizer::ResetLowEndMode();
        RenderPipelineSettings::Select(RenderPipelineSettings::Default());
        QualitySettings::Reset();
        Debug::SetConsoleEnabled(true);
    }
    // Every sample's height is its column number, so the y of a mesh vertex tells which column it
    // was read from. The one chunk stands for the terrain's usual drawing, which an optimizer has
    // to switch off.
    static Terrain* MakeTerrain(int resolution) {
        GameObject* go = GameObject::Create("Terrain");
        auto* terrain = go->AddComponent<Terrain>();
        terrain->terrainData = std::make_shared<TerrainData>();
        terrain->terrainData->heightmap = HeightGrid::Flat(resolution, resolution, 500.0f, 500.0f);
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x)
                terrain->terrainData->heightmap.HeightRef(x, z) = static_cast<float>(x);
        GameObject* chunk = Primitives::CreateWithMesh("Chunk", MeshFactory::Cube(),
                                                       Material::Create(Color::white()), go->transform());
        terrain->chunks.emplace_back(chunk->GetComponent<MeshRenderer>());
        return terrain;
    }
};

TEST_F(LowEndTest, TheTerrainMeshOf513SamplesAt64PerSideIsSmallAndSixteenBit) {
    Terrain* terrain = MakeTerrain(513);
    auto mesh = SabanaLevelOptimizer::BuildTerrainMesh(terrain, 64);
    ASSERT_NE(mesh, nullptr);
    // 64 x 64 = 4096 vertices and 63 x 63 x 2 = 7938 triangles; the highest index, 4095, fits
    // easily into 16 bits.
    EXPECT_EQ(mesh->vertices().size(), 4096u);
    EXPECT_EQ(mesh->GetTriangles(0).size() / 3, 7938u);
    EXPECT_EQ(mesh->indexFormat, IndexFormat::UInt16);
    // Samples every 8.126... rounded half to even: the second column reads sample 8.
    EXPECT_FLOAT_EQ(mesh->vertices()[1].y, 8.0f);
    // The last vertex of the first row lies on the terrain's edge: the rounding of the samples
    // must not make the mesh narrower than the 500 units.
    EXPECT_FLOAT_EQ(mesh->vertices()[63].x, 500.0f);

    // One vertex per side cannot make a surface, so the count is raised to 2: four vertices, with
    // index 3 at the far corner.
    auto quad = SabanaLevelOptimizer::BuildTerrainMesh(terrain, 1);
    ASSERT_NE(quad, nullptr);
    ASSERT_EQ(quad->vertices().size(), 4u);
    EXPECT_FLOAT_EQ(quad->vertices()[3].x, 500.0f);
    EXPECT_FLOAT_EQ(quad->vertices()[3].z, 500.0f);

    EXPECT_EQ(SabanaLevelOptimizer::BuildTerrainMesh(nullptr, 64), nullptr);
}

TEST_F(LowEndTest, AnOptimisedLevelDrawsTheMeshSelectsTheLowEndSettingsAndGivesThemBack) {
    Terrain* terrain = MakeTerrain(65);
    GameObject* level = GameObject::Create("Level");
    auto* optimizer = level->AddComponent<SabanaLevelOptimizer>();
    optimizer->terrains.emplace_back(terrain);
    // Lets the optimizer start while the mode is off; the terrain and the anti-aliasing must be
    // left as they were.
    FrameLoop::Tick(0.02);
    EXPECT_FALSE(optimizer->optimized());  // the optimisation is off
    EXPECT_EQ(QualitySettings::antiAliasing, 4);

    // Static, yet it reaches the optimizer already in the scene at once, with no frame between the
    // call and the checks.
    SabanaLevelOptimizer::EnterLowEndMode();
    EXPECT_TRUE(optimizer->optimized());
    EXPECT_FALSE(terrain->drawHeightmap());
    EXPECT_FALSE(terrain->chunks[0]->enabled());
    EXPECT_FLOAT_EQ(terrain->detailObjectDistance, 0.0f);
    EXPECT_NE(terrain->transform()->Find("Terrain_Mesh"), nullptr);
    EXPECT_EQ(QualitySettings::antiAliasing, 0);
    EXPECT_FALSE(QualitySettings::shadows);
    EXPECT_LT(QualitySettings::renderScale, 1.0f);

    // Too slow still: the picture shrinks a step a second, never below the floor.
    for (int i = 0; i < 10; ++i) optimizer->AdaptRenderScale(12.0f);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale, SabanaLevelOptimizer::MinimumRenderScale);
    // The scale is also remembered outside the optimizer, which is what lets it survive the level.
    EXPECT_FLOAT_EQ(SabanaLevelOptimizer::LearnedRenderScale(), SabanaLevelOptimizer::MinimumRenderScale);

    // Giving the settings back hangs on the optimizer's end, and destruction is deferred, so a
    // frame must pass before they are read. Low-end mode itself stays on.
    Object::Destroy(level);
    FrameLoop::Tick(0.02);
    EXPECT_EQ(QualitySettings::antiAliasing, 4);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale, 1.0f);

    // The next level starts light, at the size the last one came down to.
    GameObject* next = GameObject::Create("Level");
    // Has no terrains at all, and still applies the light settings when it starts, because the
    // mode was never left.
    next->AddComponent<SabanaLevelOptimizer>();
    FrameLoop::Tick(0.02);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale, SabanaLevelOptimizer::MinimumRenderScale);
}

TEST_F(LowEndTest, TheFrameCounterAveragesTheLast120FramesAndSkipsFramesOfNoTime) {
    FpsCounter counter;
    for (int i = 0; i < 120; ++i) counter.Update(1.0f / 30.0f);
    // Not ready after 120 timed frames. As the frame of no time is skipped, it is the 121st timed
    // one that makes it ready.
    EXPECT_FALSE(counter.IsReady());
    counter.Update(0.0f);  // a paused frame: no infinite rate
    counter.Update(1.0f / 30.0f);
    EXPECT_TRUE(counter.IsReady());
    EXPECT_NEAR(counter.CurrentFps(), 30.0f, 0.01f);
    // 120 new frames push every older one out of the window; a single 30 fps frame left over would
    // already lift the reading slightly above 20.
    for (int i = 0; i < 120; ++i) counter.Update(1.0f / 20.0f);
    EXPECT_NEAR(counter.CurrentFps(), 20.0f, 0.01f);
    counter.Reset();
    EXPECT_FALSE(counter.IsReady());
}

TEST_F(LowEndTest, TheFrameCounterStartsAfreshWhenTheDrawingChanges) {
    // Slow frames of a load, then the light settings: the reading is of the new frames alone.
    RenderPipelineSettings::Select(RenderPipelineSettings::Default());
    GameObject* go = GameObject::Create("FrameCounter");
    // The counter must outlive the scene load further down, or there would be nothing left to
    // read.
    Object::DontDestroyOnLoad(go);
    auto* counter = go->AddComponent<Game::Features::PerformanceMonitor::FrameCounter>();
    // Only 30 frames, fewer than the window holds. Without a fresh start the next 30 would be
    // mixed with them: 60 frames in 7.5 + 0.75 seconds is about 7.3 fps, not 40.
    for (int i = 0; i < 30; ++i) FrameLoop::Tick(1.0 / 4.0);
    EXPECT_NEAR(counter->CurrentFps(), 4.0f, 0.01f);
    RenderPipelineSettings::Select(RenderPipelineSettings::LowEnd());
    for (int i = 0; i < 30; ++i) FrameLoop::Tick(1.0 / 40.0);
    EXPECT_NEAR(counter->CurrentFps(), 40.0f, 0.01f);
    // So does a new scene.
    for (int i = 0; i < 30; ++i) FrameLoop::Tick(1.0 / 10.0);
    SceneManager::RegisterScene("Tests/Next", -1, [](Scene) {});
    SceneManager::LoadScene("Tests/Next");
    // Three frames already give the new rate, so the reading does not wait for a full window.
    for (int i = 0; i < 3; ++i) FrameLoop::Tick(1.0 / 50.0);
    EXPECT_NEAR(counter->CurrentFps(), 50.0f, 0.01f);
    RenderPipelineSettings::Select(RenderPipelineSettings::Default());
}

TEST_F(LowEndTest, TheFrameCounterShowsInADeveloperRunAndLogsOnlyWithItsSwitch) {
    using Game::Features::PerformanceMonitor::FrameCounter;
    struct Case {
        bool devTools, fps;
        // What Install should do: whether it makes a counter at all, and whether that counter has
        // a label on the screen.
        bool installed, shown;
    };
    const Case cases[] = {
        {false, false, false, false},  // a player's run: nothing of it
        {true, false, true, true},
        {false, true, true, false},  // logged, not drawn over the game
        {true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.devTools) + " " + std::to_string(c.fps));
        // Both switches are set before Install, which decides by them whether to return a counter
        // or null.
        Application::SetDeveloperRun(c.devTools);
        Application::SetLogFrameRate(c.fps);
        LogCapture log;
        FrameCounter* counter = FrameCounter::Install();
        ASSERT_EQ(counter != nullptr, c.installed);
        for (int i = 0; i < 70; ++i) FrameLoop::Tick(1.0 / 25.0);  // 2.8 s
        int readings = 0;
        for (const LogEntry& e : log.entries())
            readings += e.message.starts_with("[FrameCounter] 25.0 fps") ? 1 : 0;
        // A reading is logged about once a second, so 2.8 seconds give two; with the logging
        // switch off there are none, even when the label is shown.
        EXPECT_EQ(readings, c.fps ? 2 : 0);
        if (counter != nullptr) {
            EXPECT_EQ(counter->label.get() != nullptr, c.shown);
            if (c.shown) {
                EXPECT_EQ(counter->label->text(), "25.0 fps");
            }
            // Removed, with one more frame for the deferred destruction, so the next case installs
            // its own counter and does not meet this one.
            Object::Destroy(counter->gameObject());
        }
        FrameLoop::Tick(0.02);
    }
    // The fixture's teardown does not reset these two switches, so they are put back here.
    Application::SetDeveloperRun(false);
    Application::SetLogFrameRate(false);
}

TEST_F(LowEndTest, ThePerformanceMonitorRatesAgainstTheTargetAndHoldsSwitchesBack) {
    auto config = std::make_shared<Game::Features::PerformanceMonitor::Config::PerformanceMonitorConfig>();
    // The rating goes by the share of the target: 30 / 60 = 0.5 is just Medium, 45 / 60 = 0.75
    // just High, and 29 / 60 = 0.48 falls to Low. A target that is not positive rates Low whatever
    // the frame rate.
    EXPECT_EQ(PerformanceMonitor::RateFps(30.0f, 60.0f, *config), PerformanceRating::Medium);
    EXPECT_EQ(PerformanceMonitor::RateFps(45.0f, 60.0f, *config), PerformanceRating::High);
    EXPECT_EQ(PerformanceMonitor::RateFps(29.0f, 60.0f, *config), PerformanceRating::Low);
    EXPECT_EQ(PerformanceMonitor::RateFps(60.0f, -1.0f, *config), PerformanceRating::Low);

    PerformanceMonitor monitor(config);
    monitor.Tick(1.0f / 30.0f, 10.0f, 60.0f);
    EXPECT_FALSE(monitor.IsReady());  // inactive: never samples
    EXPECT_EQ(monitor.counter().CurrentFps(), 0.0f);

    monitor.SetActive(true);
    float now = 10.0f;
    monitor.Tick(1.0f / 30.0f, now, 60.0f);  // the first frame is skipped
    // The clock is passed in by the caller, so the test moves it by hand: 122 thirtieths take it
    // from 10 to about 14.07 seconds, enough to fill the counter.
    for (int i = 0; i < 122; ++i) monitor.Tick(1.0f / 30.0f, now += 1.0f / 30.0f, 60.0f);
    EXPECT_TRUE(monitor.IsReady());
    EXPECT_EQ(monitor.CurrentRating(), PerformanceRating::Medium);
    // Back to full speed one second later: held back until three seconds have passed.
    for (int i = 0; i < 121; ++i) monitor.Tick(1.0f / 60.0f, now + 1.0f, 60.0f);
    // The 121 fast frames have already replaced the slow ones, so it is only the hold, one second
    // in, that keeps the rating at Medium.
    EXPECT_EQ(monitor.CurrentRating(), PerformanceRating::Medium);
    // One more frame at a later time is enough: the held rating is weighed again on each tick and
    // nothing has to be measured anew.
    monitor.Tick(1.0f / 60.0f, now + 3.5f, 60.0f);
    EXPECT_EQ(monitor.CurrentRating(), PerformanceRating::High);
}

TEST_F(LowEndTest, PipelineSettingsAreSelectedAsAWholeAndKeptInRange) {
    RenderPipelineSettings::Select(RenderPipelineSettings::LowEnd());
    EXPECT_GT(QualitySettings::grassDrawDistance, 0.0f) << "low-end grass stays near the camera";
    EXPECT_LT(QualitySettings::renderScale, 1.0f) << "stand-ins switch by the smaller picture's pixels";
    EXPECT_GT(QualitySettings::smallObjectPixels, 1.0f);

    // Every number is out of range in its own way, to show that Select limits what it applies: the
    // scale rises from 0.01 to 0.25 and the anti-aliasing drops from 64 to 8.
    RenderPipelineSettings odd = RenderPipelineSettings::LowEnd();
    odd.renderScale = 0.01f;
    odd.antiAliasing = 64;
    odd.grassDrawDistance = -5.0f;
    odd.lodScale = -1.0f;
    odd.smallObjectPixels = -2.0f;
    RenderPipelineSettings::Select(odd);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale, 0.25f);
    EXPECT_EQ(QualitySettings::antiAliasing, 8);
    EXPECT_FLOAT_EQ(QualitySettings::grassDrawDistance, 0.0f) << "no distance: all the grass";
    EXPECT_FLOAT_EQ(QualitySettings::lodScale, 1.0f) << "a broken share picks as the default";
    EXPECT_FLOAT_EQ(QualitySettings::smallObjectPixels, 0.0f);
    // Limiting the values does not change which settings count as selected; they keep their name.
    EXPECT_EQ(RenderPipelineSettings::current().name, "LowEnd");

    // The default settings take every low-end saving back.
    RenderPipelineSettings::Select(RenderPipelineSettings::Default());
    // Checked field by field, since a saving that Select forgot to write would linger from the
    // low-end settings.
    EXPECT_TRUE(QualitySettings::shadows);
    EXPECT_FLOAT_EQ(QualitySettings::renderScale, 1.0f);
    EXPECT_FLOAT_EQ(QualitySettings::grassDrawDistance, 0.0f);
    EXPECT_FLOAT_EQ(QualitySettings::lodScale, 1.0f);
    EXPECT_FLOAT_EQ(QualitySettings::smallObjectPixels, 1.0f);
}

}  // namespace
