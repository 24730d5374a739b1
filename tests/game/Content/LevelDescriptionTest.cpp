// Reading level files: the built-in levels, a theme's look with a level's overrides on top,
// defaults for what a file leaves out, the reasons a damaged file is refused, and numbers brought
// into range.

#include "ContentFixture.h"
#include "Game/Content/ContentColor.h"
#include "Game/Content/Levels/LevelDescriptionLoader.h"

using namespace Engine;
using namespace ContentTest;
using Game::Content::ContentColor;
using Game::Content::Levels::LevelDescription;
using Game::Content::Levels::LevelDescriptionLoader;
using Game::Data::LevelTheme;

namespace {

class LevelDescriptionTest : public ContentFixture {};

TEST_F(LevelDescriptionTest, EveryLevelOfTheCatalogueReadsWithItsThemeAndThreePlaneTiers) {
    struct Case {
        const char* name;
        LevelTheme theme;
        const char* grass;
    };
    for (Case c :
         {Case{"Level_1", LevelTheme::Sabana, "#4FAE3E"}, Case{"Level_2", LevelTheme::Desert, "#E0AA5E"}}) {
        LogCapture log;
        std::optional<LevelDescription> level = LevelDescriptionLoader::Load(c.name);
        ASSERT_TRUE(level) << c.name;
        EXPECT_EQ(level->theme, c.theme) << c.name;
        EXPECT_EQ(level->look.ground.grassColor, c.grass) << c.name;  // from Themes.json
        EXPECT_EQ(level->planeTiers, (std::vector<std::string>{"Plane_Tier1", "Plane_Tier2", "Plane_Tier3"}))
            << c.name;
        EXPECT_FALSE(level->props.empty()) << c.name;
        EXPECT_TRUE(level->terrain.seaStartZ.has_value()) << c.name;
        EXPECT_LT(level->finishLine.z, level->terrain.startZ + level->terrain.length) << c.name;
        EXPECT_FALSE(log.Contains(LogType::Warning, "")) << c.name << ": read with warnings";
    }
    EXPECT_EQ(LevelDescriptionLoader::Load("Level_1")->terrain.lakes.size(), 2u);
}

TEST_F(LevelDescriptionTest, ALevelOverridesItsThemesLookAndKeepsDefaultsForWhatItLeavesOut) {
    std::string error;
    auto level = LevelDescriptionLoader::Parse(R"({
        "theme": "Desert",
        "look": {"environment": {"fogColor": "#112233"}, "structures": {"waterAlpha": 0.5}},
        "terrain": {"seed": 5}
    })",
                                               "test", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->look.environment.fogColor, "#112233");     // the override
    EXPECT_EQ(level->look.environment.skyTopColor, "#4A95E6");  // the Desert theme
    EXPECT_FLOAT_EQ(level->look.structures.waterAlpha, 0.5f);
    EXPECT_EQ(level->terrain.seed, 5);
    EXPECT_EQ(level->terrain.resolutionX, LevelDescription::Terrain{}.resolutionX);  // default
    EXPECT_FALSE(level->terrain.seaStartZ.has_value());
    EXPECT_TRUE(level->planeTiers.empty());
}

TEST_F(LevelDescriptionTest, AThemeWithoutALookUsesTheDefaultLookWithAWarning) {
    LogCapture log;
    std::string error;
    auto level = LevelDescriptionLoader::Parse(R"({"theme": "Viking"})", "test", error);
    ASSERT_TRUE(level) << error;
    EXPECT_TRUE(log.Contains(LogType::Warning, "theme Viking has no look"));
    EXPECT_EQ(level->look.ground.grassColor, Game::Content::Levels::LevelThemeLook{}.ground.grassColor);
}

TEST_F(LevelDescriptionTest, DamagedTextIsRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    for (Case c :
         {Case{"", "not JSON"}, Case{"{\"levelName\": ", "not JSON"}, Case{"42", "expected an object"},
          Case{R"({"props": {"kind": "Rock"}})", "props"}, Case{R"({"theme": "Moon"})", "theme"},
          Case{R"({"terrain": {"lakes": [{"radius": "big"}]}})", "terrain.lakes[0].radius"},
          Case{R"({"look": {"environment": [1, 2]}})", "look.environment"}}) {
        std::string error;
        EXPECT_FALSE(LevelDescriptionLoader::Parse(c.text, "test", error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(LevelDescriptionTest, NumbersOutsideTheirRangesAreBroughtInWithAWarning) {
    LogCapture log;
    std::string error;
    auto level = LevelDescriptionLoader::Parse(R"({
        "terrain": {"resolutionX": 3, "resolutionZ": 100000, "width": -5},
        "launchPlatform": {"backZ": 10, "frontZ": 0, "planeZ": 500},
        "props": [{"kind": "Rock", "count": -4, "minScale": 2, "maxScale": 1}],
        "finishLine": {"z": 99999},
        "planeTiers": ["A", "B"],
        "defaultTier": 7
    })",
                                               "Levels/Test.json", error);
    ASSERT_TRUE(level) << error;
    const auto& t = level->terrain;
    EXPECT_EQ(t.resolutionX, 9);
    EXPECT_EQ(t.resolutionZ, 1025);
    EXPECT_FLOAT_EQ(t.width, 100.0f);
    const auto& p = level->launchPlatform;
    EXPECT_GT(p.frontZ, p.backZ);
    EXPECT_LE(p.planeZ, p.frontZ);
    EXPECT_GE(p.rearLimitZ, p.backZ);
    EXPECT_LE(p.rearLimitZ, p.planeZ);
    EXPECT_EQ(level->props[0].count, 0);
    EXPECT_GE(level->props[0].maxScale, level->props[0].minScale);
    EXPECT_LT(level->finishLine.z, t.startZ + t.length);
    EXPECT_EQ(level->defaultTier, 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Levels/Test.json: terrain.resolutionX out of range"));
}

TEST_F(LevelDescriptionTest, AMissingFileOrARefusedNameGivesNothingAndAnErrorNamingIt) {
    LogCapture log;
    EXPECT_FALSE(LevelDescriptionLoader::Load("Level_404"));
    EXPECT_TRUE(log.Contains(LogType::Error, "level file not found"));
    EXPECT_TRUE(log.Contains(LogType::Error, LevelDescriptionLoader::FilePath("Level_404")));
    EXPECT_FALSE(LevelDescriptionLoader::Load("../Configs/EconomyConfig"));
    EXPECT_TRUE(log.Contains(LogType::Error, "refused level name"));
}

TEST_F(LevelDescriptionTest, ColoursAreReadFromHexTextAndBadOnesFallBack) {
    LogCapture log;
    Color c = ContentColor::Parse("#FF8000", Color::black(), "here");
    EXPECT_NEAR(c.r, 1.0f, 1e-3f);
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-3f);
    EXPECT_NEAR(c.b, 0.0f, 1e-3f);
    EXPECT_NEAR(ContentColor::Parse("#00000080", Color::white(), "here").a, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(ContentColor::Parse("", Color::red(), "here"), Color::red());
    EXPECT_FALSE(log.Contains(LogType::Warning, ""));
    EXPECT_EQ(ContentColor::Parse("green", Color::red(), "look.props.leavesColor"), Color::red());
    EXPECT_TRUE(log.Contains(LogType::Warning, "look.props.leavesColor"));
    EXPECT_EQ(ContentColor::ToText(Color(1.0f, 0.5f, 0.0f)), "#FF8000");
}

}  // namespace
