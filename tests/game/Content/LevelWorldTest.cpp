// The twelve levels and the event level as they build: each with its theme's own prop kinds, water where it
// has any, universe 2 only from its delivered pack, a city's two object sets, lit towers that pulse, and in
// few draw calls; bad themes and prop kinds are logged with the file and skipped; after the prewarm
// sweep nothing new goes up to the renderer in flight; the finish gate stands on its ground, moved or not.

#include <filesystem>
#include <map>
#include <set>

#include "ContentFixture.h"
#include "Game/Content/Levels/LevelCatalog.h"
#include "Game/Content/Levels/LevelScenes.h"
#include "Game/Content/Levels/LevelTerrain.h"
#include "Game/Content/Levels/PropKinds.h"
#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Handlers/LevelPrewarmHandler.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "Game/OGOptimization/TerrainScatterGrass.h"
#include "Game/OGOptimization/TerrainStaticDecalShadows.h"
#include "Game/Objects/Collectables/CollectablesController.h"
#include "Game/Objects/Others/FinishLine.h"
#include "Game/Others/ActionDoers/ActionDoer.h"
#include "Game/Others/Others/ActivateEmission.h"
#include "Game/Others/Others/FloatingPlane.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Mesh.h"
#include "engine/Rendering/MeshConformDeformer.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/NullRenderBackend.h"
#include "engine/Rendering/RenderPipelineSettings.h"
#include "engine/Rendering/RenderSettings.h"
#include "engine/Rendering/RenderSystem.h"
#include "engine/Rendering/Terrain.h"
#include "platform/AssetDelivery/AssetBundle.h"

using namespace Engine;
using namespace ContentTest;
using Game::Content::Levels::LevelSceneReferences;
using Platform::AssetDelivery::AssetBundles;

namespace {

// One row of the level table: the scene to load, the pack to load before it (an empty string means
// none), and the groups of props that mark its theme. The group names are the ones Placed looks
// up.
struct LevelCase {
    const char* name;
    const char* pack;
    std::vector<std::string> ownKinds;
};

// Built on the first call and then shared by the tests that walk all levels. Where a kind is
// planted as terrain trees, its group name must be the prototype's name plus one letter, since
// Placed cuts off exactly one.
const std::vector<LevelCase>& LevelCases() {
    static const std::vector<LevelCase> levels = {
        {"Level_1", "", {"Acacias", "TermiteMounds"}},
        {"Level_2", "", {"Barns", "Silos", "CropFields"}},
        {"Level_3", "", {"Mesas", "Saloons", "WaterTowers"}},
        {"Level_4", "", {"Skyscrapers", "OfficeBlocks", "Cranes"}},
        {"Level_5", "", {"PalmTrees", "Lighthouses", "Boats"}},
        {"Level_6", "", {"Pyramids", "Obelisks", "Dunes"}},
        {"Level_7", "level_mountain", {"SnowPines", "Chalets", "SkiLifts"}},
        {"Level_8", "level_viking", {"Longships", "Longhouses", "RuneStones"}},
        {"Level_9", "level_beach", {"Parasols", "BeachHuts", "Surfboards"}},
        {"Level_10", "level_jurassic", {"Volcanos", "GiantFerns", "LongNecks"}},
        {"Level_11", "level_clouds", {"FloatingIslands", "Balloons"}},
        {"Level_12", "level_nightcity", {"LitTowers", "NeonTowers", "NeonSigns"}},
        {"Level_Spring", "", {"GiantFlowers", "GiantMushrooms", "Tulips"}},
    };
    return levels;
}

// Adds to the content fixture the measuring helpers of these tests, and puts back the process-wide
// state they change. Placed counts props, Ground gives the height something should stand on, and
// Rows picks out the edges of a mesh.
class LevelWorldTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_EQ(Game::Content::Planes::PlaneTemplates::RegisterAll(), 7);
        AssetBundles::Reset();
    }
    void TearDown() override {
        // Config, low-end mode, renderer, pipeline settings and loaded packs all outlive a single
        // test. They are put back here and not only in the tests, so a failed ASSERT can't carry
        // them into the next one. Uninstall also runs after tests that installed no renderer.
        Game::Core::Config::ABConfigsHandler::Reset();
        Game::OGOptimization::SabanaLevelOptimizer::ResetLowEndMode();
        RenderSystem::Uninstall();
        RenderPipelineSettings::Select(RenderPipelineSettings::Default());
        AssetBundles::Reset();
        ContentFixture::TearDown();
    }
    // Counts what stands in a group: the children of its transform plus the terrain trees of that
    // kind. It gives -1 when there is neither a group nor a tree, and 0 for a group that exists
    // but is empty, so callers can tell "never made" from "made without content".
    static int Placed(const LevelSceneReferences* level, const std::string& group) {
        Transform* t = level->props->transform()->Find(group);
        if (t == nullptr) {
            // A city keeps groups below the roots of its two sets, so these are searched when
            // props has no such group. The first match wins, the usual set before the alternative
            // one.
            for (const auto& set : {level->usualObjects, level->alternativeObjects})
                for (const auto& root : set)
                    if (t == nullptr && root) t = root->transform()->Find(group);
        }
        // Trees of a kind are the terrain's tree instances of the prototype of that name.
        int trees = 0;
        if (level->drawnTerrain && level->drawnTerrain->terrainData) {
            const TerrainData& data = *level->drawnTerrain->terrainData;
            // Drops the plural's last letter to get the prototype's name: "PineTrees" becomes
            // "PineTree". A plural formed in another way would find no trees.
            const std::string kind = group.substr(0, group.size() - 1);
            for (const TreeInstance& tree : data.treeInstances) {
                // The cast turns a negative index into a huge one, so the single bound check below
                // rejects both ends.
                const auto index = static_cast<size_t>(tree.prototypeIndex);
                if (index < data.treePrototypes.size() && data.treePrototypes[index].prefab &&
                    data.treePrototypes[index].prefab->name() == kind)
                    ++trees;
            }
        }
        // Without a group the trees alone count, and only their absence gives -1.
        if (t == nullptr) return trees > 0 ? trees : -1;
        return t->childCount() + trees;
    }
    /// The ground or the water over it; past the terrain's edge, the sea.
    static float Ground(const LevelSceneReferences& level, Vector3 at) {
        const float water = level.description->terrain.waterLevel;
        // Tested before the height is read, since a finish line wider than the terrain has
        // vertices beyond its edge.
        if (!level.terrain->Contains(at.x, at.z)) return water;
        // The higher of the two counts: ground at -3 under water at 0 gives 0, ground at 2 gives
        // 2.
        return std::max(level.terrain->HeightAt(at.x, at.z), water);
    }
    /// World positions of a part's mesh, split into its lowest and highest rows.
    static void Rows(GameObject* part, std::vector<Vector3>& foot, std::vector<Vector3>& top) {
        // The rows are chosen by height in mesh space and only then moved to world space, so the
        // part's position and scale don't affect the choice. In a mesh from 0 to 5 the foot is
        // what lies below 0.0001 and the top what lies above 4.9999; vertices between are in
        // neither.
        const Mesh* mesh = part->GetComponent<MeshFilter>()->sharedMesh.get();
        float low = 1e9f, high = -1e9f;
        for (const Vector3& v : mesh->vertices()) {
            low = std::min(low, v.y);
            high = std::max(high, v.y);
        }
        // Cleared here so that a caller can pass the same two vectors for one part after another.
        foot.clear();
        top.clear();
        for (const Vector3& v : mesh->vertices()) {
            Vector3 w = part->transform()->TransformPoint(v);
            if (v.y < low + 1e-4f) foot.push_back(w);
            if (v.y > high - 1e-4f) top.push_back(w);
        }
    }
};

TEST_F(LevelWorldTest, EveryLevelBuildsWithItsOwnPropsInFewDrawCalls) {
    // Draw calls are only counted with a renderer installed; the null backend needs no window or
    // graphics device.
    RenderSystem::Install(std::make_unique<NullRenderBackend>());
    for (const LevelCase& c : LevelCases()) {
        // A level that belongs to a pack doesn't build until that pack is loaded, so the load
        // comes before LoadLevel.
        if (c.pack[0] != '\0') {
            ASSERT_NE(AssetBundles::Load(c.pack, PackFolder(c.pack)), nullptr) << c.pack;
        }
        // A new capture on each turn, so a message is blamed on the level that logged it.
        LogCapture log;
        LevelSceneReferences* level = LoadLevel(c.name);
        ASSERT_NE(level, nullptr) << c.name;
        EXPECT_FALSE(log.Contains(LogType::Error, "")) << c.name;
        EXPECT_FALSE(log.Contains(LogType::Warning, "unknown")) << c.name;
        EXPECT_TRUE(level->terrainCollider) << c.name;
        EXPECT_TRUE(level->finishLine) << c.name;
        EXPECT_TRUE(level->createPlanePoint) << c.name;
        // The clouds level is the one row excused from having water objects.
        if (std::string(c.name) != "Level_11") {
            EXPECT_FALSE(level->waterObjects.empty()) << c.name;
        }
        for (const std::string& kind : c.ownKinds) EXPECT_GT(Placed(level, kind), 0) << c.name << " " << kind;

        // Seen from above the course, the whole level stays a few hundred draw calls.
        level->cameraBrain->SetEnabled(false);
        level->mainCamera->transform()->SetPositionAndRotation({0.0f, 90.0f, -60.0f},
                                                               Quaternion::Euler(12.0f, 0.0f, 0.0f));
        Step(2);
        EXPECT_LT(RenderSystem::stats().drawCalls, 300) << c.name;
        // Unloaded before the next turn, so that no level can lean on the pack of an earlier one.
        AssetBundles::UnloadAllAssetBundles(true);
    }
}

// Works out from the height grid which cells each chunk should cover, rebuilds its mesh at three
// levels of detail and compares them exactly. An ASSERT that fails here only leaves this function;
// the calling test goes on.
void ExpectChunksOfTheGround(LevelSceneReferences* level) {
    constexpr int kCells = 32;
    const HeightGrid& grid = level->terrain->grid();
    const auto& chunks = level->drawnTerrain->chunks;
    // A grid has one cell fewer than it has points, and the division rounds up so a remainder gets
    // its own chunk. With 100 points there are 99 cells, and (99 + 31) / 32 gives 4 chunks.
    const int across = (grid.resolutionX - 1 + kCells - 1) / kCells,
              along = (grid.resolutionZ - 1 + kCells - 1) / kCells;
    ASSERT_EQ(chunks.size(), static_cast<size_t>(across * along));
    const float cell = std::max(grid.cellX(), grid.cellZ());
    for (size_t i = 0; i < chunks.size(); ++i) {
        // Chunks lie row by row, x running fastest. With 4 across, chunk 5 is column 1 of row 1,
        // so its first cell is 32 in both directions.
        const int cx = static_cast<int>(i) % across * kCells, cz = static_cast<int>(i) / across * kCells;
        // The last chunk of a row or column takes what is left: with 99 cells, the one starting at
        // 96 has 3.
        const int cellsX = std::min(kCells, grid.resolutionX - 1 - cx),
                  cellsZ = std::min(kCells, grid.resolutionZ - 1 - cz);
        const Mesh* drawn = chunks[i]->GetComponent<MeshFilter>()->sharedMesh.get();
        struct Detail {
            int step;
            float pixels;
        };
        for (Detail d : {Detail{1, 1000.0f}, Detail{2, 400.0f}, Detail{4, 0.0f}}) {
            ASSERT_NE(drawn, nullptr) << i << " step " << d.step;
            // Coarser meshes get a skirt, an edge hanging down to cover the cracks where
            // neighbours are drawn at different detail. It grows with the step: cells 2 wide give
            // 2 * 2 + 1 = 5 at step 2 and 9 at step 4.
            const float skirt = d.step == 1 ? 0.0f : static_cast<float>(d.step) * cell + 1.0f;
            // Made by the factory directly from the grid, so equality is exact: a shifted cell
            // range, another vertex order or a wrong skirt all show up.
            auto expected = MeshFactory::CoarseHeightfield(grid, cx, cz, cellsX, cellsZ, d.step, skirt);
            EXPECT_EQ(drawn->vertices(), expected->vertices()) << i << " step " << d.step;
            EXPECT_EQ(drawn->GetTriangles(0), expected->GetTriangles(0)) << i << " step " << d.step;
            EXPECT_EQ(drawn->lodPixels(), d.pixels) << i << " step " << d.step;
            drawn = drawn->lod();
        }
        // After the coarsest mesh the chain must end.
        EXPECT_EQ(drawn, nullptr) << i;
    }
}

TEST_F(LevelWorldTest, EachTerrainChunkIsItsPartOfTheGroundWithTwoCoarserStandInsBelowIt) {
    // The chunks' meshes are filled side by side in a run that draws, and on first read in one
    // that draws nothing: either way each must hold its own cells at its own detail.
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "drawn");
        ASSERT_NE(LoadLevel("Level_2"), nullptr);  // so Level_1's ground and chunks are made anew
        // The FramesOnly backend stands for the run that draws nothing. It has to be in place
        // before the load, as that is when the chunks are made.
        if (headless)
            RenderSystem::Install(
                std::make_unique<NullRenderBackend>(NullRenderBackend::Content::FramesOnly));
        LevelSceneReferences* level = LoadLevel("Level_1");
        // Taken down straight after the load, so the checks below run under the same conditions in
        // both passes.
        if (headless) RenderSystem::Uninstall();
        ASSERT_NE(level, nullptr);
        // Has to come before the comparison: reading the vertices fills a mesh that was left
        // unfilled, and the difference between the passes would be gone.
        for (const auto& chunk : level->drawnTerrain->chunks)
            EXPECT_EQ(chunk->GetComponent<MeshFilter>()->sharedMesh->filled(), !headless);
        ExpectChunksOfTheGround(level);
    }
}

TEST_F(LevelWorldTest, AUniverseTwoLevelBuildsFromItsPackOnlyAndWithoutItFallsBack) {
    LogCapture log;
    // No pack is loaded at this point, because SetUp resets the bundles. The load must return
    // null, name the pack in the log and leave the fallback object in the scene.
    EXPECT_EQ(LoadLevel("Level_9"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "needs its pack 'level_beach', which is not loaded"));
    EXPECT_NE(GameObject::Find("EmptyLevelFallback"), nullptr);

    // The same level in the same test, now with its pack: the failed attempt must not stop a later
    // one.
    ASSERT_NE(AssetBundles::Load("level_beach", PackFolder("level_beach")), nullptr);
    LevelSceneReferences* level = LoadLevel("Level_9");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->description->theme, Game::Data::LevelTheme::Beach);
}

TEST_F(LevelWorldTest, TheCityHasUsualAndAlternativeObjectsAndTheNightCityPulsesItsWindows) {
    LevelSceneReferences* city = LoadLevel("Level_4");
    ASSERT_NE(city, nullptr);
    // Each set goes with its own finish line, so only one line is ever there to cross.
    ASSERT_EQ(city->usualObjects.size(), 2u);
    ASSERT_EQ(city->alternativeObjects.size(), 2u);
    // Entry 0 of each set is the root of its props and entry 1 its finish line, as the checks
    // below confirm.
    EXPECT_GT(city->usualObjects[0]->transform()->childCount(), 0);
    EXPECT_GT(city->alternativeObjects[0]->transform()->childCount(), 0);
    EXPECT_EQ(city->usualObjects[1], city->finishLine);
    ASSERT_TRUE(city->alternativeFinishLineComponent);
    EXPECT_EQ(city->alternativeObjects[1], city->alternativeFinishLine);
    // The two lines stand at different distances, so switching sets also changes where the course
    // ends.
    EXPECT_NE(city->alternativeFinishLine->transform()->position().z,
              city->finishLine->transform()->position().z);

    ASSERT_NE(AssetBundles::Load("level_nightcity", PackFolder("level_nightcity")), nullptr);
    LevelSceneReferences* night = LoadLevel("Level_12");
    ASSERT_NE(night, nullptr);
    auto emitters = night->props->GetComponentsInChildren<Game::Others::Others::ActivateEmission>();
    ASSERT_FALSE(emitters.empty());
    ASSERT_FALSE(emitters[0]->windowsMaterials.empty());
    // Gives the emission component some frames to run before its material is read.
    Step(3);
    // Both are needed for a lit window: the keyword turns emission on in the shader, and the
    // colour has to be above black. This is a sample at one moment, not a check of the rhythm.
    EXPECT_TRUE(emitters[0]->windowsMaterials[0]->IsKeywordEnabled("_EMISSION"));
    EXPECT_GT(emitters[0]->windowsMaterials[0]->effectiveEmission().r, 0.0f);

    ASSERT_NE(AssetBundles::Load("level_clouds", PackFolder("level_clouds")), nullptr);
    LevelSceneReferences* clouds = LoadLevel("Level_11");
    ASSERT_NE(clouds, nullptr);
    EXPECT_FALSE(clouds->props->GetComponentsInChildren<Game::Others::Others::FloatingPlane>().empty());
}

TEST_F(LevelWorldTest, TheEventLevelHoldsItsTenCollectablesAndStandsOutsideTheUniverses) {
    LevelSceneReferences* level = LoadLevel(Game::Content::Levels::LevelScenes::SpringEventLevel);
    ASSERT_NE(level, nullptr);
    // Inactive objects are included, so a second controller hidden somewhere in the scene would be
    // counted too.
    auto controllers =
        GameObject::FindObjectsOfType<Game::Objects::Collectables::CollectablesController>(true);
    ASSERT_EQ(controllers.size(), 1u);
    ASSERT_EQ(controllers[0]->collectables.size(), 10u);
    // Ten entries alone prove little, as a list can hold empty references; each one must point to
    // an object.
    for (const auto& collectable : controllers[0]->collectables) EXPECT_TRUE(collectable);

    auto data = Game::Content::Levels::LevelScenes::LoadLevelData(
        Game::Content::Levels::LevelScenes::SpringEventLevel);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->levelTheme, Game::Data::LevelTheme::GiantGarden);
    // Compares scene paths with every entry of every universe, so the event level can't turn up as
    // a regular one under another name.
    for (const auto& universe : Game::Content::Levels::LevelCatalog::Load().universes)
        for (const auto& entry : universe->levelDatasList) EXPECT_NE(entry->scenePath, data->scenePath);
}

TEST_F(LevelWorldTest, GrassGrowsOnGrassyGroundOnlyAndTheTerrainDrawsItNearTheCamera) {
    // Needed for detailTilesDrawn, which can only rise when the terrain is really drawn.
    RenderSystem::Install(std::make_unique<NullRenderBackend>());
    LevelSceneReferences* meadow = LoadLevel("Level_1");
    ASSERT_NE(meadow, nullptr);
    const auto& data = *meadow->drawnTerrain->terrainData;
    ASSERT_EQ(data.detailLayers.size(), 1u);
    int blades = 0;
    // Summed in an int, because the densities are bytes and thousands of them go far past 255.
    for (uint8_t d : data.detailLayers[0].density) blades += d;
    EXPECT_GT(blades, 10000);
    ASSERT_TRUE(meadow->terrainScatterGrass);
    Step(2);
    EXPECT_FALSE(meadow->terrainScatterGrass->enabled()) << "the instanced grass waits for the low-end mode";
    // The pair of bounds matters: above zero shows that the terrain itself draws the grass while
    // the instanced one is off, and the upper limit shows that distant tiles are left out.
    EXPECT_GT(meadow->drawnTerrain->detailTilesDrawn(), 0);
    EXPECT_LT(meadow->drawnTerrain->detailTilesDrawn(), 12) << "only the tiles near the camera";

    LevelSceneReferences* city = LoadLevel("Level_4");
    ASSERT_NE(city, nullptr);
    EXPECT_TRUE(city->drawnTerrain->terrainData->detailLayers.empty()) << "street blocks grow no grass";
}

TEST_F(LevelWorldTest, ALowFrameRateAtLoadTakesTheLowEndPath) {
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->levelPrewarmHandler);
    // The frame-rate check sits on the same object as the prewarm handler, while the optimizer
    // sits on the level itself.
    auto* doer = level->levelPrewarmHandler->gameObject()
                     ->GetComponent<Game::Others::ActionDoers::OnDetectedLowFPSActionDoer>();
    ASSERT_NE(doer, nullptr);
    EXPECT_EQ(doer->lowFPSThreshold, 30);
    auto* optimizer = level->GetComponent<Game::OGOptimization::SabanaLevelOptimizer>();
    ASSERT_NE(optimizer, nullptr);
    EXPECT_FALSE(optimizer->optimized());
    // Invoked by hand, so the test doesn't depend on how fast the machine runs; it covers what the
    // event is wired to, not the measuring.
    doer->configuredEvent.Invoke();  // what the check does below 30 fps
    EXPECT_TRUE(optimizer->optimized());
    EXPECT_EQ(QualitySettings::antiAliasing, 0);
    Game::OGOptimization::SabanaLevelOptimizer::ResetLowEndMode();
}

TEST_F(LevelWorldTest, TheLightLevelLeavesOutFarPropsAndTreesWithTheirShadowsAndThinsItsGrass) {
    RenderSystem::Install(std::make_unique<NullRenderBackend>());
    Game::Core::Config::ABConfigsHandler::oGDecalShadowConfig.enabled = true;
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    Step();
    auto* optimizer = level->GetComponent<Game::OGOptimization::SabanaLevelOptimizer>();
    ASSERT_NE(optimizer, nullptr);
    // An empty list would let both loops over it pass without checking anything.
    ASSERT_FALSE(optimizer->lowEndLeftOut.empty());
    const auto& shape = level->description->terrain;
    // Sideways distance from the middle of the corridor at the same z. With the centre at x 5, a
    // prop at x -40 is 45 away. Where the corridor bends this is not the shortest distance to it.
    auto fromCorridor = [&](Vector3 p) {
        return Mathf::Abs(p.x - Game::Content::Levels::LevelTerrain::CorridorCenterX(shape, p.z));
    };
    for (const auto& left : optimizer->lowEndLeftOut) {
        ASSERT_TRUE(left);
        EXPECT_TRUE(left->activeSelf()) << "all there before the level goes light";
        EXPECT_GE(fromCorridor(left->transform()->position()),
                  Game::Content::Levels::LevelSceneBuilder::kLowEndKeptCorridor);
    }
    Terrain* terrain = level->drawnTerrain.get();
    // Taken before the level goes light, as the measure for what remains. Trees left out stay in
    // plantedTrees and are only deactivated, which is why they are counted by activeSelf below.
    const size_t trees = terrain->plantedTrees().size();
    auto* shadows = level->GetComponent<Game::OGOptimization::TerrainStaticDecalShadows>();
    ASSERT_NE(shadows, nullptr);
    ASSERT_EQ(shadows->createdDecals().size(), trees);

    auto* doer = level->levelPrewarmHandler->gameObject()
                     ->GetComponent<Game::Others::ActionDoers::OnDetectedLowFPSActionDoer>();
    doer->configuredEvent.Invoke();  // the frame-rate check found the device slow
    Step();
    for (const auto& left : optimizer->lowEndLeftOut) EXPECT_FALSE(left->activeSelf());
    size_t treesShown = 0;
    for (const auto& tree : terrain->plantedTrees()) treesShown += tree->activeSelf() ? 1 : 0;
    EXPECT_LT(treesShown, trees);
    // With a 60% share kept even for the thinned kinds, more than half must remain whatever the
    // mix: 100 acacias and 200 pines leave 100 + 120 = 220 of 300.
    EXPECT_GT(treesShown, trees / 2) << "pines and round trees keep 60%, acacias all";
    EXPECT_EQ(shadows->createdDecals().size(), treesShown) << "no shadow under a tree left out";
    // The corridor keeps all its props: every rock near it still stands.
    Transform* rocks = level->props->transform()->Find("Rocks");
    ASSERT_NE(rocks, nullptr);
    int nearRocks = 0;
    for (int i = 0; i < rocks->childCount(); ++i) {
        GameObject* rock = rocks->GetChild(i)->gameObject();
        // Rocks farther out may have been left out, so they are skipped rather than expected to
        // stand.
        if (fromCorridor(rock->transform()->position()) >= 40.0f) continue;
        ++nearRocks;
        EXPECT_TRUE(rock->activeSelf());
    }
    // Without a rock near the corridor the loop above would have checked nothing.
    EXPECT_GT(nearRocks, 0);

    // Half the blades of the full density, from the level's lowEndDensity.
    auto* grass = level->terrainScatterGrass.get();
    ASSERT_NE(grass, nullptr);
    ASSERT_TRUE(grass->enabled());
    EXPECT_FLOAT_EQ(grass->instanceDensity, 0.5f);
    // Read before the density changes, since Rebuild replaces the count.
    const int thinned = grass->bladeCount();
    grass->instanceDensity = 1.0f;
    grass->Rebuild();
    // Compared as a share with some slack: 4,800 blades of 10,000 give 0.48 and pass, 4,400 give
    // 0.44 and fail.
    EXPECT_NEAR(static_cast<double>(thinned) / grass->bladeCount(), 0.5, 0.05);
    Game::OGOptimization::SabanaLevelOptimizer::ResetLowEndMode();
}

TEST_F(LevelWorldTest, AfterThePrewarmSweepAFlightDownTheCourseUploadsNothingNew) {
    RenderSystem::Install(std::make_unique<NullRenderBackend>());
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->levelPrewarmHandler);
    int finished = 0;
    auto token = Game::Handlers::LevelPrewarmHandler::onPrewarmLevelFinished.Subscribe([&] { ++finished; });
    // Sent only after subscribing, so the finish can't be missed.
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameplaySetupSignal>().Dispatch();
    int sweepUploads = 0;
    // Ends as soon as the sweep reports its finish. The cap of 200 frames turns a sweep that never
    // ends into a failed assert instead of a hang.
    for (int i = 0; i < 200 && finished == 0; ++i) {
        Step();
        // Added up frame by frame, because the sweep spreads its uploads over several frames.
        sweepUploads += RenderSystem::stats().uploads;
    }
    ASSERT_EQ(finished, 1);
    // Guards the check of the flight: had nothing been uploaded at all, zero uploads later would
    // mean nothing.
    EXPECT_GT(sweepUploads, 0) << "the sweep showed the level to the renderer";
    level->levelPrewarmHandler->OnLevelFullLoadingFinished();

    // The flight: the main camera down the corridor from the slingshot to the finish line.
    level->cameraBrain->SetEnabled(false);
    Transform* eye = level->mainCamera->transform();
    const float startZ = eye->position().z, endZ = level->finishLine->transform()->position().z;
    const float height = eye->position().y + 15.0f;
    for (int i = 0; i <= 60; ++i) {
        // 61 evenly spaced stops with both ends included: i = 0 is the start and i = 60 the finish
        // line. From z -20 to 220 they are 4 apart.
        float z = startZ + (endZ - startZ) * static_cast<float>(i) / 60.0f;
        // Follows the bends of the corridor, so the camera sees what a flight along the course
        // would see.
        float x = Game::Content::Levels::LevelTerrain::CorridorCenterX(level->description->terrain, z);
        eye->SetPositionAndRotation({x, height, z}, Quaternion::Euler(15.0f, 0.0f, 0.0f));
        Step();
        // An EXPECT, so the flight goes on after a miss and each stop with an upload is reported
        // with its z.
        EXPECT_EQ(RenderSystem::stats().uploads, 0) << "first seen at z " << z;
    }
}

TEST_F(LevelWorldTest, TheTerrainPlantsTheLevelsTreesAndWithDecalShadowsEachGetsItsStillShadow) {
    // Has to be on before the load, as in the light level's test; the shadows are read after a
    // single frame.
    Game::Core::Config::ABConfigsHandler::oGDecalShadowConfig.enabled = true;
    LevelSceneReferences* level = LoadLevel("Level_1");
    ASSERT_NE(level, nullptr);
    Step();
    const TerrainData& data = *level->drawnTerrain->terrainData;
    EXPECT_GT(data.treeInstances.size(), 300u);
    EXPECT_EQ(level->drawnTerrain->plantedTrees().size(), data.treeInstances.size());
    // Trees aren't children of a group here; Placed finds them through the terrain prototype
    // "PineTree".
    EXPECT_GT(Placed(level, "PineTrees"), 100);
    auto* shadows = level->GetComponent<Game::OGOptimization::TerrainStaticDecalShadows>();
    ASSERT_NE(shadows, nullptr);
    EXPECT_TRUE(shadows->created());
    ASSERT_EQ(shadows->createdDecals().size(), data.treeInstances.size());
    // Decals follow the order of the tree instances, so decal 0 must lie at the foot of tree 0.
    Vector3 foot = level->drawnTerrain->TreeWorldPosition(data.treeInstances[0]);
    EXPECT_NEAR(Vector3::Distance(shadows->createdDecals()[0]->transform()->position(), foot), 0.0f, 1e-3f);
    // Far trees are hidden, near ones drawn.
    int hidden = 0;
    // Culling must be at work yet not complete: none hidden would mean that distance is ignored,
    // all hidden that no shadow is drawn.
    for (const auto& decal : shadows->decals()) hidden += decal.culled ? 1 : 0;
    EXPECT_GT(hidden, 0);
    EXPECT_LT(hidden, static_cast<int>(shadows->decals().size()));
}

TEST_F(LevelWorldTest, AnUnknownThemeOrPropKindIsLoggedWithTheFileAndSkippedAndTheLevelStillBuilds) {
    // The level files below are written to a temporary content root, so no real level is touched.
    MakeTempRoot();
    // "Farm" is the control: the bad prop kind must be reported under both themes, the theme
    // warning must appear for "Moon" alone.
    for (const std::string theme : {"Farm", "Moon"}) {
        const std::string name = "Level_Odd" + theme;
        WriteFile("Levels/" + name + ".json", R"({"theme": ")" + theme + R"(", "props": [
            {"kind": "Unicorn", "count": 5}, {"kind": "Barn", "count": 3}]})");
        LogCapture log;
        LevelSceneReferences* level = LoadLevel(name);
        ASSERT_NE(level, nullptr) << theme;
        EXPECT_TRUE(log.Contains(LogType::Warning, name + ".json: unknown prop kind \"Unicorn\"")) << theme;
        EXPECT_EQ(log.Contains(LogType::Warning, name + ".json: unknown theme \"Moon\""), theme == "Moon");
        // -1, not 0: the unknown kind must not even leave an empty group.
        EXPECT_EQ(Placed(level, "Unicorns"), -1) << theme;
        // The valid entry after the bad one is still placed, so skipping doesn't end the list.
        EXPECT_GT(Placed(level, "Barns"), 0) << theme;
        EXPECT_TRUE(level->terrainCollider) << theme;
        EXPECT_TRUE(level->finishLine) << theme;
        EXPECT_EQ(GameObject::Find("EmptyLevelFallback"), nullptr) << theme;
    }
}

TEST_F(LevelWorldTest, ALevelsPrewarmCameraAndTemplatesComeFromItsFileAndUnknownOnesAreSkipped) {
    MakeTempRoot();
    WriteFile("Levels/Level_Odd.json", R"({"theme": "Farm", "props": [],
        "prewarm": {"cameraHeight": 40, "cameraPitch": 20, "templates": ["CoinPickup", "Teapot"]}})");
    LogCapture log;
    LevelSceneReferences* level = LoadLevel("Level_Odd");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->levelPrewarmHandler);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Level_Odd.json: unknown prewarm template \"Teapot\""));
    // One of the two names in the file survives; the unknown one is dropped and leaves no empty
    // slot.
    ASSERT_EQ(level->levelPrewarmHandler->prewarmTemplatesList.size(), 1u);
    EXPECT_EQ(level->levelPrewarmHandler->prewarmTemplatesList[0].name(), "CoinPickup");
    Transform* camera = level->levelPrewarmHandler->levelPrewarmCamera->transform();
    // The camera's pitch in degrees, as written in the file's cameraPitch.
    EXPECT_NEAR(camera->eulerAngles().x, 20.0f, 0.01f);
}

TEST_F(LevelWorldTest, PropKindsWithoutPartsOrWithUnknownShapesAreSkipped) {
    LogCapture log;
    auto kinds = Game::Content::Levels::PropKinds::Parse(
        R"({"Good": {"parts": [{"shape": "Cube"}]}, "Empty": {"parts": []},
            "Odd": {"parts": [{"shape": "Teapot"}]}, "Bad": {"parts": 3}})",
        "test.json");
    // Of the four kinds only "Good" is kept: "Empty" has no parts, "Odd" has an unknown shape, and
    // the parts of "Bad" are a number instead of a list. One bad kind must not cost the others.
    EXPECT_EQ(kinds.size(), 1u);
    EXPECT_TRUE(kinds.count("Good"));
    EXPECT_TRUE(log.Contains(LogType::Error, "\"Odd\" in test.json"));
    EXPECT_TRUE(log.Contains(LogType::Error, "\"Bad\" in test.json"));
}

TEST_F(LevelWorldTest, TheWallHangsFromTheBannerToTheGroundAndFollowsTheLineWhenItMoves) {
    // The grid's bilinear height and the triangles the rays meet differ on steep ground.
    const float tolerance = 0.5f;
    for (const LevelCase& c : LevelCases()) {
        if (c.pack[0] != '\0') {
            ASSERT_NE(AssetBundles::Load(c.pack, PackFolder(c.pack)), nullptr) << c.pack;
        }
        LevelSceneReferences* level = LoadLevel(c.name);
        ASSERT_NE(level, nullptr) << c.name;
        Step(2);
        // Only some levels have an alternative line; for the rest the second entry is null and is
        // passed over.
        for (GameObject* root : {level->finishLine.get(), level->alternativeFinishLine.get()}) {
            if (root == nullptr) continue;
            auto* line = root->GetComponent<Game::Objects::Others::FinishLine>();
            ASSERT_NE(line, nullptr) << c.name;
            // The line of the set not in use may be inactive, and its parts have to run in the
            // steps below.
            root->SetActive(true);
            // Kept from before the first move, so the factors don't build on each other: a line
            // built at z 200 is tried at 200, 160 and 230.
            const float builtZ = root->transform()->position().z;
            for (float factor : {1.0f, 0.8f, 1.15f}) {
                SCOPED_TRACE(std::string(c.name) + " " + root->name() + " factor " + std::to_string(factor));
                Vector3 p = root->transform()->position();
                root->transform()->SetPosition({p.x, p.y, builtZ * factor});
                // Called after each move, because the wall and posts were shaped for the ground at
                // the old place.
                line->UpdateConforms();
                Step(2);
                // The upper edge of the highest banner, centre plus half the height: a banner at y
                // 12 with a scale of 4 ends at 14. This takes the banner's mesh to be one unit
                // high.
                float bannerTop = -1e9f;
                for (const auto& child : root->children())
                    if (child->name() == "Banner")
                        bannerTop = std::max(bannerTop, child->transform()->position().y +
                                                            child->transform()->lossyScale().y * 0.5f);
                std::vector<Vector3> foot, top;
                int walls = 0, posts = 0;
                for (const auto& child : root->children()) {
                    if (child->name() == "Wall") {
                        ++walls;
                        Rows(child.get(), foot, top);
                        // The wall's foot is held from both sides: neither floating above the
                        // ground nor sunk far into it.
                        for (const Vector3& v : foot)
                            EXPECT_NEAR(v.y, Ground(*level, v) + 0.05f, tolerance) << v.x;
                        for (const Vector3& v : top) EXPECT_NEAR(v.y, bannerTop, 0.01f) << v.x;
                    } else if (child->name().starts_with("Post") &&
                               child->GetComponent<MeshConformDeformer>()) {
                        // The lowest block of a post: it reaches the ground, or stands in it.
                        ++posts;
                        Rows(child.get(), foot, top);
                        // Held from above only, since a post may reach any depth into the ground
                        // but must not hang over it.
                        for (const Vector3& v : foot) EXPECT_LE(v.y - Ground(*level, v), tolerance) << v.x;
                    }
                }
                // Counts what the loop met, so a renamed or missing part fails here instead of
                // going unchecked. Posts count by their lowest block, the one that carries a
                // deformer.
                EXPECT_EQ(walls, 1);
                EXPECT_EQ(posts, 2);
            }
        }
        AssetBundles::UnloadAllAssetBundles(true);
    }
}

}  // namespace
