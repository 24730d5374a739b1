// The low-end mode's instanced grass: when it runs and in which mode, what one scatter of a
// terrain gives, and that it draws as one call however dense it is.

#include <gtest/gtest.h>

#include <cstring>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "Game/OGOptimization/TerrainScatterGrass.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/GraphicsBuffer.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/NullRenderBackend.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/Rendering/Terrain.h"

using namespace Engine;
using Game::Core::Config::ABConfigsHandler;
using Game::Core::Config::ABConfigs::OGGrassMode;
using Game::OGOptimization::SabanaLevelOptimizer;
using Game::OGOptimization::TerrainScatterGrass;

namespace {

// Builds flat terrains of known size and seed, lets the grass component grow over them on frame
// ticks, and reads back its state, its blade buffer and the renderer's counters. A scenario sets
// the global config first, then makes the terrain and the grass, and ticks last, so that
// everything is in place when the component starts. Blades are compared as copied data, because
// the component frees its buffer when it is switched off. Config, scene, frame loop and renderer
// are global state, so the fixture clears them between tests.
class TerrainGrassTest : public ::testing::Test {
protected:
    // The config is reset before its two fields are written, as the other order would wipe them.
    // Starting from enabled and Animated, a scenario states just what differs.
    void SetUp() override {
        FrameLoop::Reset();
        Debug::SetConsoleEnabled(false);
        ABConfigsHandler::Reset();
        SabanaLevelOptimizer::ResetLowEndMode();
        ABConfigsHandler::oGOptimizationConfig.enabled = true;
        ABConfigsHandler::oGOptimizationConfig.grass_mode = OGGrassMode::Animated;
    }
    void TearDown() override {
        // The renderer is global, so the one installed by the draw-count scenario would otherwise
        // carry over into the next test.
        RenderSystem::Uninstall();
        SceneManager::Reset();
        FrameLoop::Reset();
        ABConfigsHandler::Reset();
        Debug::SetConsoleEnabled(true);
    }
    /// A 200 x 200 m flat terrain at (-100, 0, 0) whose 20 x 20 cells each grow density blades.
    static Terrain* MakeTerrain(int seed, int density) {
        GameObject* go = GameObject::Create("Terrain");
        // The extent starts at the object's position, so x runs from -100 to 100 and z from 0 to
        // 200. The 2 m lift lets a blade on the ground be told from one left at height zero.
        go->transform()->SetPosition({-100.0f, 2.0f, 0.0f});
        auto* terrain = go->AddComponent<Terrain>();
        terrain->terrainData = std::make_shared<TerrainData>();
        terrain->terrainData->heightmap = HeightGrid::Flat(33, 33, 200.0f, 200.0f);
        terrain->terrainData->size = {200.0f, 10.0f, 200.0f};
        terrain->terrainData->seed = seed;
        DetailLayer layer;
        layer.resolution = 20;
        // One byte per cell, 20 x 20 = 400 of them; a density above 255 would wrap in the cast.
        // Density 2 gives 800 blades before any thinning.
        layer.density.assign(400, static_cast<uint8_t>(density));
        terrain->terrainData->detailLayers.push_back(layer);
        terrain->terrainData->detailPrototypes.push_back(
            {0.5f, 1.0f, 1.0f, 2.0f, Color::green(), Color::yellow()});
        return terrain;
    }
    // The fields are filled after AddComponent, so this works as long as the component waits for
    // the next tick before it looks at them. A null terrain leaves the terrain list empty.
    static TerrainScatterGrass* MakeGrass(Terrain* terrain, bool prune = false) {
        auto* grass = GameObject::Create("Grass")->AddComponent<TerrainScatterGrass>();
        if (terrain != nullptr) grass->terrains.emplace_back(terrain);
        grass->enablePrune = prune;
        grass->bladeMesh = MeshFactory::Quad();
        grass->bladeMaterial = Material::Create(Color::white());
        grass->bladeMaterial->shader = "Grass";
        // Non-zero wind gives the Static mode something to clear; with zeros here its check would
        // pass without any work being done.
        grass->bladeMaterial->SetFloat("_WindSpeed", 1.5f);
        grass->bladeMaterial->SetVector("_WindTrailParams", Vector4(10, 1, 10, 0));
        return grass;
    }
    // Copies the blades out of the raw buffer, so the result stays valid after the component or
    // its scene is gone. Without a buffer the list still has bladeCount() elements, left at their
    // initial values.
    static std::vector<GrassBlade> Blades(const TerrainScatterGrass* grass) {
        std::vector<GrassBlade> out(static_cast<size_t>(grass->bladeCount()));
        // The copy counts 24 bytes per blade, which has to equal the size of GrassBlade; a new
        // field there must change this figure too.
        if (grass->bladeBuffer())
            std::memcpy(out.data(), grass->bladeBuffer()->bytes().data(), out.size() * 24);
        return out;
    }
    // Compares bytes, with no tolerance: one differing bit in a blade is enough. The sizes are
    // compared first so that memcmp does not read past the shorter list.
    static bool Same(const std::vector<GrassBlade>& a, const std::vector<GrassBlade>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(GrassBlade)) == 0;
    }
};

TEST_F(TerrainGrassTest, ItRunsOnlyWithTheOptimisationAndAModeWithBlades) {
    struct Case {
        bool enabled;
        OGGrassMode mode;
        int density;
        bool runs;
        const char* why;
    } cases[] = {
        {false, OGGrassMode::Animated, 2, false, "optimisation off"},
        {true, OGGrassMode::Without, 2, false, "mode Without"},
        {true, OGGrassMode::Animated, 0, false, "a density grid of zeros"},
        {true, OGGrassMode::Static, 2, true, "static"},
        {true, OGGrassMode::Animated, 2, true, "animated"},
        {true, static_cast<OGGrassMode>(7), 2, true, "an unknown mode draws as the default"},
    };
    for (const Case& c : cases) {
        ABConfigsHandler::oGOptimizationConfig.enabled = c.enabled;
        ABConfigsHandler::oGOptimizationConfig.grass_mode = c.mode;
        TerrainScatterGrass* grass = MakeGrass(MakeTerrain(3, c.density));
        FrameLoop::Tick(0.02);
        // A component with nothing to draw switches itself off on its first tick and makes no
        // argument buffer, so both signs must agree with the case.
        EXPECT_EQ(grass->enabled(), c.runs) << c.why;
        EXPECT_EQ(grass->argsBuffer() != nullptr, c.runs) << c.why;
        // Clears this case's terrain and grass, so the next case begins with an empty scene.
        SceneManager::Reset();
    }
    ABConfigsHandler::oGOptimizationConfig.grass_mode = static_cast<OGGrassMode>(7);
    EXPECT_EQ(TerrainScatterGrass::ResolveMode(), OGGrassMode::Animated);
}

TEST_F(TerrainGrassTest, StaticGrassHasNoWindAndAnimatedFollowsThePlane) {
    ABConfigsHandler::oGOptimizationConfig.grass_mode = OGGrassMode::Static;
    TerrainScatterGrass* still = MakeGrass(MakeTerrain(3, 1));
    FrameLoop::Tick(0.02);
    ASSERT_TRUE(still->runtimeBladeMaterial());
    // The wind is zeroed in a runtime copy of the material. Writing to bladeMaterial itself would
    // still the grass of whatever else shares it.
    EXPECT_EQ(still->runtimeBladeMaterial()->GetFloat("_WindSpeed"), 0.0f);
    EXPECT_EQ(still->runtimeBladeMaterial()->GetVector("_WindTrailParams"), Vector4());
    EXPECT_EQ(still->bladeMaterial->GetFloat("_WindSpeed"), 1.5f) << "the shared material keeps its wind";
    EXPECT_FALSE(still->subscribedToPlaneUpdate());

    ABConfigsHandler::oGOptimizationConfig.grass_mode = OGGrassMode::Animated;
    TerrainScatterGrass* moving = MakeGrass(MakeTerrain(3, 1));
    FrameLoop::Tick(0.02);
    EXPECT_TRUE(moving->subscribedToPlaneUpdate());
    EXPECT_EQ(moving->runtimeBladeMaterial()->GetFloat("_WindSpeed"), 1.5f);
    // No tick follows, so the unsubscribing and the freeing of the buffer must happen inside
    // SetEnabled.
    moving->SetEnabled(false);
    EXPECT_FALSE(moving->subscribedToPlaneUpdate());
    EXPECT_FALSE(moving->bladeBuffer()) << "disposed with the component";
}

TEST_F(TerrainGrassTest, TheSameTerrainGrowsTheSameGrassAndLeavesTheSharedRandomAlone) {
    Random::InitState(99);
    // A copy of the whole generator state, compared again after the scatter. A draw from the
    // shared stream would change it and shift random results elsewhere in the game.
    RandomStream before = Random::state();
    TerrainScatterGrass* first = MakeGrass(MakeTerrain(11, 2));
    FrameLoop::Tick(0.02);
    EXPECT_EQ(Random::state(), before);
    // 400 cells with 2 blades. Fatal, because blades[0] is read below.
    ASSERT_EQ(first->bladeCount(), 800);
    std::vector<GrassBlade> blades = Blades(first);
    EXPECT_FLOAT_EQ(blades[0].position.y, 2.0f) << "on the ground";
    EXPECT_GE(blades[0].size.x, 0.5f);
    EXPECT_LE(blades[0].size.y, 2.0f);

    // The next load of the level: a new terrain object made from the same seed.
    SceneManager::Reset();
    // The first grass went with the scene, which is why its blades were copied before the reset.
    // Equal seed and density must give equal bytes, whatever object carries them.
    TerrainScatterGrass* again = MakeGrass(MakeTerrain(11, 2));
    FrameLoop::Tick(0.02);
    EXPECT_TRUE(Same(Blades(again), blades));
    TerrainScatterGrass* other = MakeGrass(MakeTerrain(12, 2));
    FrameLoop::Tick(0.02);
    EXPECT_FALSE(Same(Blades(other), blades)) << "another level's seed grows other grass";
}

TEST_F(TerrainGrassTest, PruningKeepsTheFlightStripAndDensityThinsIt) {
    TerrainScatterGrass* strip = MakeGrass(MakeTerrain(5, 4), true);
    strip->minZ = 50.0f;
    strip->halfWidthX = 40.0f;
    FrameLoop::Tick(0.02);
    for (const GrassBlade& b : Blades(strip)) {
        EXPECT_GE(b.position.z, 50.0f);
        EXPECT_LE(std::abs(b.position.x), 40.0f);
    }
    int full = strip->bladeCount();
    // Of 400 x 4 = 1600 blades, z from 50 to 200 keeps 150/200 = 0.75 and x within 40 of the
    // middle keeps 80/200 = 0.4, so about 480 remain. The margin leaves room for blades near the
    // edges.
    EXPECT_NEAR(full, 1600 * 0.75 * 0.4, 60);

    TerrainScatterGrass* half = MakeGrass(MakeTerrain(5, 4), true);
    half->minZ = 50.0f;
    half->halfWidthX = 40.0f;
    half->instanceDensity = 0.5f;
    FrameLoop::Tick(0.02);
    // The same seed and strip at half density: about 480 / 2 = 240, give or take a tenth of the
    // full count, here 48.
    EXPECT_NEAR(half->bladeCount(), full / 2, full / 10);
}

TEST_F(TerrainGrassTest, AllTheGrassIsOneDrawAtAnyDensityAndIsUploadedOnce) {
    RenderSystem::Install(std::make_unique<NullRenderBackend>());
    GameObject* eye = GameObject::Create("Camera");
    // The camera stands 30 m in front of the terrain's near edge and 20 m up.
    eye->transform()->SetPosition({0.0f, 20.0f, -30.0f});
    eye->AddComponent<Camera>();
    for (int density : {1, 8}) {
        TerrainScatterGrass* grass = MakeGrass(MakeTerrain(3, density));
        FrameLoop::Tick(0.02);
        // The first tick grows and uploads the blades and the second draws them again, so the
        // counters read next describe a settled frame.
        FrameLoop::Tick(0.02);
        const RenderStats& stats = RenderSystem::stats();
        EXPECT_EQ(stats.batches, 1) << density;
        EXPECT_EQ(stats.instances, 400 * density);
        EXPECT_EQ(stats.uploads, 0) << "the blades went up with the first frame";
        grass->gameObject()->SetActive(false);
        FrameLoop::Tick(0.02);
        EXPECT_EQ(RenderSystem::stats().batches, 0);
        // Removed before the next density, so that its single batch is not counted together with
        // this one's.
        Object::DestroyImmediate(grass->gameObject());
    }
}

}  // namespace
