// The procedural terrain: the same seed gives the same ground; the shapes a level is made of are
// where the settings put them; the colour layer follows height and slope.

#include <algorithm>

#include "ContentFixture.h"
#include "Game/Content/ContentColor.h"
#include "Game/Content/Levels/LevelDescriptionLoader.h"
#include "Game/Content/Levels/LevelTerrain.h"

using namespace Engine;
using namespace ContentTest;
using Game::Content::Levels::LevelDescription;
using Game::Content::Levels::LevelTerrain;
using Game::Content::Levels::LevelThemeLook;

namespace {

class LevelTerrainTest : public ContentFixture {
protected:
    static LevelDescription::Terrain Settings() {
        LevelDescription::Terrain s;
        s.resolutionX = 129;
        s.resolutionZ = 257;
        s.lakes.push_back({30.0f, 450.0f, 70.0f, 4.0f});
        s.seaStartZ = 1300.0f;
        s.backSeaZ = -170.0f;
        return s;
    }
};

TEST_F(LevelTerrainTest, TheSameSeedGivesTheSameGroundAndAnotherSeedOther) {
    LevelThemeLook::Ground ground;
    LevelDescription::Terrain s = Settings();
    LevelTerrain a = LevelTerrain::Generate(s, ground);
    LevelTerrain b = LevelTerrain::Generate(s, ground);
    EXPECT_EQ(a.grid().heights, b.grid().heights);
    s.seed = 2;
    LevelTerrain c = LevelTerrain::Generate(s, ground);
    ASSERT_EQ(a.grid().heights.size(), c.grid().heights.size());
    EXPECT_NE(a.grid().heights, c.grid().heights);
}

TEST_F(LevelTerrainTest, EverySampleHoldsTheHeightOfItsOwnPlaceAndTheExtremesAreTheGridsOwn) {
    // The samples are filled in batches over several threads: each must land at its own index,
    // on grids whose row length does not divide the batch.
    for (int columns : {129, 130, 57}) {
        LevelDescription::Terrain s = Settings();
        s.resolutionX = columns;
        s.resolutionZ = 97;
        LevelTerrain t = LevelTerrain::Generate(s, {});
        const HeightGrid& grid = t.grid();
        ASSERT_EQ(grid.heights.size(), static_cast<size_t>(columns * 97));
        for (int z = 0; z < grid.resolutionZ; ++z)
            for (int x = 0; x < grid.resolutionX; ++x) {
                const float expected = LevelTerrain::HeightFunction(
                    s, t.origin().x + static_cast<float>(x) * grid.cellX(),
                    t.origin().z + static_cast<float>(z) * grid.cellZ(), nullptr);
                ASSERT_FLOAT_EQ(grid.HeightAt(x, z), expected) << columns << ": " << x << ", " << z;
            }
        EXPECT_EQ(t.minHeight(), *std::min_element(grid.heights.begin(), grid.heights.end())) << columns;
        EXPECT_EQ(t.maxHeight(), *std::max_element(grid.heights.begin(), grid.heights.end())) << columns;
        ASSERT_EQ(grid.colors().size(), grid.heights.size());
        // Made again after another ground (so not the kept copy), alike colour for colour.
        LevelDescription::Terrain other = s;
        other.seed += 1;
        (void)LevelTerrain::Generate(other, {});
        EXPECT_TRUE(LevelTerrain::Generate(s, {}).grid().colors() == grid.colors()) << columns;
    }
}

TEST_F(LevelTerrainTest, TheShapesSitWhereTheSettingsPutThem) {
    LevelDescription::Terrain s = Settings();
    LevelTerrain t = LevelTerrain::Generate(s, {});
    float water = s.waterLevel;
    // The flat top of the launch hill under the slingshot.
    for (float x : {-20.0f, 0.0f, 20.0f})
        for (float z : {-20.0f, 0.0f, 25.0f}) EXPECT_NEAR(t.HeightAt(x, z), s.launchHillHeight, 0.05f);
    // The corridor floor is dry and low; the mountains beside it are high.
    for (float z : {250.0f, 700.0f, 1100.0f}) {
        float cx = LevelTerrain::CorridorCenterX(s, z);
        float floor = t.HeightAt(cx, z);
        EXPECT_GT(floor, water) << z;
        EXPECT_LT(floor, s.valleyFloorHeight + s.rollingHillsHeight + 2.0f) << z;
        float sideOffset = s.valleyHalfWidth + s.mountainRise + 40.0f;
        EXPECT_GT(t.HeightAt(cx - sideOffset, z), floor + 40.0f) << z;
        EXPECT_GT(t.HeightAt(cx + sideOffset, z), floor + 40.0f) << z;
    }
    // The corridor winds further on, but starts straight at the slingshot.
    EXPECT_NEAR(LevelTerrain::CorridorCenterX(s, 0.0f), 0.0f, 1e-3f);
    float widest = 0.0f;
    for (float z = 300.0f; z < 1300.0f; z += 50.0f)
        widest = std::max(widest, std::abs(LevelTerrain::CorridorCenterX(s, z)));
    EXPECT_GT(widest, s.valleyMeanderAmplitude * 0.5f);
    // Under the water: the lake's middle, the sea ahead and the coast behind the launch.
    EXPECT_LT(t.HeightAt(30.0f, 450.0f), water - 2.0f);
    EXPECT_LT(t.HeightAt(LevelTerrain::CorridorCenterX(s, 1500.0f), 1500.0f), water - 2.0f);
    EXPECT_LT(t.HeightAt(0.0f, -280.0f), water - 2.0f);
    EXPECT_TRUE(t.IsUnderWater(0.0f, -280.0f));
    // The grid spans the settings' extent.
    EXPECT_FLOAT_EQ(t.origin().x, -s.width * 0.5f);
    EXPECT_FLOAT_EQ(t.origin().z, s.startZ);
    EXPECT_TRUE(t.Contains(0.0f, s.startZ + s.length - 1.0f));
    EXPECT_FALSE(t.Contains(0.0f, s.startZ + s.length + 1.0f));
}

TEST_F(LevelTerrainTest, TheColourLayerIsSandByTheWaterGrassInTheValleyAndSnowOnTheTops) {
    LevelThemeLook::Ground g;
    LevelDescription::Terrain s = Settings();
    LevelTerrain t = LevelTerrain::Generate(s, g);
    const HeightGrid& grid = t.grid();
    ASSERT_EQ(grid.colors().size(), grid.heights.size());
    auto colourAt = [&](float x, float z) {
        int gx =
            std::clamp(static_cast<int>((x - t.origin().x) / grid.cellX() + 0.5f), 0, grid.resolutionX - 1);
        int gz =
            std::clamp(static_cast<int>((z - t.origin().z) / grid.cellZ() + 0.5f), 0, grid.resolutionZ - 1);
        return grid.colors()[static_cast<size_t>(gz * grid.resolutionX + gx)];
    };
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.12f;
    };
    using Game::Content::ContentColor;
    Color snow = ContentColor::Parse(g.snowColor, {}, "");
    Color grass = ContentColor::Parse(g.grassColor, {}, "");
    Color grassLight = ContentColor::Parse(g.grassLightColor, {}, "");
    Color wet = ContentColor::Parse(g.underwaterColor, {}, "");
    // The highest sample is snow.
    size_t top = static_cast<size_t>(std::max_element(grid.heights.begin(), grid.heights.end()) -
                                     grid.heights.begin());
    ASSERT_GT(grid.heights[top], g.snowHeight + 10.0f);
    EXPECT_TRUE(near(grid.colors()[top], snow));
    // The valley floor is grass (of one shade or the other), the lake bed wet sand.
    Color floor = colourAt(LevelTerrain::CorridorCenterX(s, 250.0f), 250.0f);
    float toGrass = std::min(std::abs(floor.g - grass.g), std::abs(floor.g - grassLight.g));
    EXPECT_LT(toGrass, 0.12f);
    EXPECT_GT(floor.g, floor.r);
    EXPECT_TRUE(near(colourAt(30.0f, 450.0f), wet));
}

}  // namespace
