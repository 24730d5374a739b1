// Lakes in a level: the terrain looks only at the lakes near each sample and still makes the
// very same ground, and a level file with an absurd number of lakes is cut down with a warning.

#include <random>

#include "ContentFixture.h"
#include "Game/Content/Levels/LevelDescriptionLoader.h"
#include "Game/Content/Levels/LevelLakeGrid.h"
#include "Game/Content/Levels/LevelTerrain.h"

using namespace Engine;
using namespace ContentTest;
using Game::Content::Levels::LevelDescription;
using Game::Content::Levels::LevelDescriptionLoader;
using Game::Content::Levels::LevelLakeGrid;
using Game::Content::Levels::LevelTerrain;

namespace {

class LevelLakeGridTest : public ContentFixture {};

}  // namespace

TEST_F(LevelLakeGridTest, LookingOnlyAtNearbyLakesGivesTheSameGround) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-450.0f, 450.0f), z(-300.0f, 1600.0f), r(2.0f, 120.0f);
    for (int lakes : {1, 3, 40, 256}) {
        LevelDescription::Terrain s;
        for (int i = 0; i < lakes; ++i) s.lakes.push_back({x(random), z(random), r(random), 4.0f});
        // One huge lake over most of the level, overlapping the others, in the middle of the order.
        if (lakes > 3) s.lakes[static_cast<size_t>(lakes / 2)] = {0.0f, 600.0f, 900.0f, 2.0f};
        LevelLakeGrid grid(s.lakes);
        for (float px = -500.0f; px <= 500.0f; px += 13.7f) {
            for (float pz = -350.0f; pz <= 1650.0f; pz += 17.3f) {
                ASSERT_EQ(LevelTerrain::HeightFunction(s, px, pz, &grid),
                          LevelTerrain::HeightFunction(s, px, pz))
                    << lakes << " lakes at " << px << ", " << pz;
            }
        }
    }
    EXPECT_TRUE(LevelLakeGrid().LakesNear(0.0f, 0.0f).empty());
}

TEST_F(LevelLakeGridTest, ALevelFileWithTooManyLakesOrPropGroupsIsCutWithAWarning) {
    std::string lakes, props;
    for (int i = 0; i < 100'000; ++i) lakes += std::string(i ? "," : "") + R"({"x": 0, "z": 400})";
    for (int i = 0; i < 1000; ++i) props += std::string(i ? "," : "") + R"({"kind": "Rock", "count": 1})";
    LogCapture log;
    std::string error;
    auto level = LevelDescriptionLoader::Parse(
        R"({"terrain": {"lakes": [)" + lakes + R"(]}, "props": [)" + props + "]}", "Levels/Many.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->terrain.lakes.size(), LevelDescriptionLoader::kMaxLakes);
    EXPECT_EQ(level->props.size(), LevelDescriptionLoader::kMaxPropGroups);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Levels/Many.json: terrain.lakes has 100000 entries"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Levels/Many.json: props has 1000 entries"));
}
