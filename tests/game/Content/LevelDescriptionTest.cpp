// Reading level files: the built-in levels, a theme's look with a level's overrides on top,
// defaults for what a file leaves out, the reasons a damaged file is refused, and numbers brought
// into range.

#include <filesystem>
#include <set>

#include "ContentFixture.h"
#include "Game/Content/ContentColor.h"
#include "Game/Content/Levels/LevelDescriptionLoader.h"
#include "engine/Core/Resources.h"

using namespace Engine;
using namespace ContentTest;
using Game::Content::ContentColor;
using Game::Content::Levels::LevelDescription;
using Game::Content::Levels::LevelDescriptionLoader;
using Game::Data::LevelTheme;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class LevelDescriptionTest : public ContentFixture {};

TEST_F(LevelDescriptionTest,
       EveryLevelReadsWithItsThemeAndThreePlaneTiersAndFinishesFurtherOnThroughItsUniverse) {
    struct Case {
        const char* name;
        LevelTheme theme;
        const char* pack;
    };
    // The order of the rows matters: six levels of the first universe, then six of the second,
    // each in playing order. The finish line check below relies on this grouping through i % 6.
    const Case cases[] = {{"Level_1", LevelTheme::Sabana, ""},
                          {"Level_2", LevelTheme::Farm, ""},
                          {"Level_3", LevelTheme::Western, ""},
                          {"Level_4", LevelTheme::City, ""},
                          {"Level_5", LevelTheme::Sea, ""},
                          {"Level_6", LevelTheme::Desert, ""},
                          {"Level_7", LevelTheme::Mountain, "level_mountain"},
                          {"Level_8", LevelTheme::Viking, "level_viking"},
                          {"Level_9", LevelTheme::Beach, "level_beach"},
                          {"Level_10", LevelTheme::Jurassic, "level_jurassic"},
                          {"Level_11", LevelTheme::Clouds, "level_clouds"},
                          {"Level_12", LevelTheme::NightCity, "level_nightcity"}};
    float lastFinish = 0.0f;
    std::set<std::string> grassColours;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A new capture for each level, so the check for warnings at the end of the loop body
        // speaks of this level alone.
        LogCapture log;
        // Universe 2's levels live in their packs only.
        std::filesystem::path packed = PackFolder(c.pack) / (std::string(c.name) + ".json");
        // A row without a pack is loaded by its bare name, the others by the full path of the file
        // in their pack.
        std::optional<LevelDescription> level = c.pack[0] == '\0'
                                                    ? LevelDescriptionLoader::Load(c.name)
                                                    : LevelDescriptionLoader::LoadFile(packed.string());
        ASSERT_TRUE(level) << c.name;
        EXPECT_EQ(level->theme, c.theme) << c.name;
        // A packed level must not be found by its bare name as well, or a second copy outside the
        // pack could be read in place of the packed one.
        if (c.pack[0] != '\0') {
            EXPECT_FALSE(LevelDescriptionLoader::Load(c.name)) << c.name << " outside its pack";
        }
        // Three tiers, each a plane of the catalogue (some levels fly a special kind as a tier).
        EXPECT_EQ(level->planeTiers.size(), 3u) << c.name;
        for (const std::string& tier : level->planeTiers)
            EXPECT_TRUE(Engine::Resources::Exists("Planes/" + tier)) << c.name << ": no plane " << tier;
        EXPECT_GE(level->props.size(), 4u) << c.name;
        // The finish line has to stand on the ground, so it must come before the far edge, which
        // is startZ plus length.
        EXPECT_LT(level->finishLine.z, level->terrain.startZ + level->terrain.length) << c.name;
        // Indices 0 and 6 open a universe and have no earlier level to beat, so Level_7 may finish
        // nearer than Level_6. Every other level must finish strictly further on than the one
        // before it.
        if (i % 6 != 0) {
            EXPECT_GT(level->finishLine.z, lastFinish) << c.name << ": finishes no further on";
        }
        lastFinish = level->finishLine.z;
        // The key joins two colours, so two levels may share a grass colour or a sky colour, but
        // not both.
        grassColours.insert(level->look.ground.grassColor + level->look.environment.skyTopColor);
        EXPECT_FALSE(log.Contains(LogType::Warning, "")) << c.name << ": read with warnings";
    }
    EXPECT_EQ(grassColours.size(), std::size(cases)) << "two levels share a look";
    EXPECT_EQ(LevelDescriptionLoader::Load("Level_1")->terrain.lakes.size(), 2u);
}

TEST_F(LevelDescriptionTest, AnUnknownThemeIsLoggedWithTheFileAndTheScenesThemeWins) {
    LogCapture log;
    std::string error;
    // The second argument is only the name that messages use for the text; no such file has to
    // exist.
    auto level = LevelDescriptionLoader::Parse(R"({"theme": "Moon"})", "Levels/Moon.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_TRUE(log.Contains(LogType::Warning, "Levels/Moon.json: unknown theme \"Moon\""));
    // An unknown theme does not fail the parse: the level comes back with the look of a
    // default-built LevelThemeLook.
    EXPECT_EQ(level->look.ground.grassColor, Game::Content::Levels::LevelThemeLook{}.ground.grassColor);

    // The scene's level data says Farm; the file says Desert: the level is a Farm level.
    level = LevelDescriptionLoader::Parse(R"({"theme": "Desert"})", "Levels/X.json", error, LevelTheme::Farm);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->theme, LevelTheme::Farm);
    // The look must follow the scene's theme too, not just the theme field; otherwise a Farm level
    // would be drawn in Desert colours.
    EXPECT_EQ(level->look.ground.grassColor,
              LevelDescriptionLoader::ThemeLook(LevelTheme::Farm).ground.grassColor);
    EXPECT_TRUE(log.Contains(LogType::Warning, "differs from the scene's level data"));
}

TEST_F(LevelDescriptionTest, ALevelOverridesItsThemesLookAndKeepsDefaultsForWhatItLeavesOut) {
    std::string error;
    // Three layers meet here: built-in defaults, the theme's look, and the level's own values on
    // top. The merge goes field by field, so naming fogColor alone must not wipe the other
    // environment colours.
    auto level = LevelDescriptionLoader::Parse(R"({
        "theme": "Desert",
        "look": {"environment": {"fogColor": "#112233"}, "structures": {"waterAlpha": 0.5}},
        "terrain": {"seed": 5}
    })",
                                               "test", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->look.environment.fogColor, "#112233");     // the override
    // This pins a colour of the Desert look itself, so changing that colour in the theme means
    // changing it here.
    EXPECT_EQ(level->look.environment.skyTopColor, "#4A95E6");  // the Desert theme
    EXPECT_FLOAT_EQ(level->look.structures.waterAlpha, 0.5f);
    EXPECT_EQ(level->terrain.seed, 5);
    EXPECT_EQ(level->terrain.resolutionX, LevelDescription::Terrain{}.resolutionX);  // default
    // An absent sea start stays unset instead of turning into a number, so code reading it has to
    // test for a value first.
    EXPECT_FALSE(level->terrain.seaStartZ.has_value());
    EXPECT_TRUE(level->planeTiers.empty());
}

TEST_F(LevelDescriptionTest, AThemeWithoutALookUsesTheDefaultLookWithAWarning) {
    LogCapture log;
    std::string error;
    auto level = LevelDescriptionLoader::Parse(R"({"theme": "Zoo"})", "test", error);
    ASSERT_TRUE(level) << error;
    // Unlike "Moon" above, Zoo is accepted as a theme name and only its look is absent, hence a
    // different warning with the same default look.
    EXPECT_TRUE(log.Contains(LogType::Warning, "theme Zoo has no look"));
    EXPECT_EQ(level->look.ground.grassColor, Game::Content::Levels::LevelThemeLook{}.ground.grassColor);
}

TEST_F(LevelDescriptionTest, DamagedTextIsRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first two texts are not JSON at all, the third has the wrong root type, and the rest
    // hold a wrong type deeper down. For those the reason must give the path to the value, with
    // the index for a list entry, as in terrain.lakes[0].radius.
    for (Case c : {Case{"", "not JSON"}, Case{"{\"levelName\": ", "not JSON"},
                   Case{"42", "expected an object"}, Case{R"({"props": {"kind": "Rock"}})", "props"},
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
    // Each value here breaks a limit, yet the parse succeeds: bad numbers are corrected, whereas
    // the wrong types in the test above refuse the whole file.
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
    // A resolution of 3 is raised to 9 and one of 100000 is cut to 1025; the width of -5 becomes
    // 100.
    EXPECT_EQ(t.resolutionX, 9);
    EXPECT_EQ(t.resolutionZ, 1025);
    EXPECT_FLOAT_EQ(t.width, 100.0f);
    const auto& p = level->launchPlatform;
    // The file gives the platform's back at 10 and its front at 0, the wrong way round. Only the
    // order is pinned, not the numbers: back, rear limit, plane, front, with the front strictly
    // beyond the back.
    EXPECT_GT(p.frontZ, p.backZ);
    EXPECT_LE(p.planeZ, p.frontZ);
    EXPECT_GE(p.rearLimitZ, p.backZ);
    EXPECT_LE(p.rearLimitZ, p.planeZ);
    EXPECT_EQ(level->props[0].count, 0);
    EXPECT_GE(level->props[0].maxScale, level->props[0].minScale);
    EXPECT_LT(level->finishLine.z, t.startZ + t.length);
    // With two tiers the valid indices are 0 and 1, so 7 comes down to the last one.
    EXPECT_EQ(level->defaultTier, 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Levels/Test.json: terrain.resolutionX out of range"));
}

TEST_F(LevelDescriptionTest, AMissingFileOrARefusedNameGivesNothingAndAnErrorNamingIt) {
    LogCapture log;
    EXPECT_FALSE(LevelDescriptionLoader::Load("Level_404"));
    EXPECT_TRUE(log.Contains(LogType::Error, "level file not found"));
    EXPECT_TRUE(log.Contains(LogType::Error, LevelDescriptionLoader::FilePath("Level_404")));
    // This name would climb out of the levels folder, so it is refused as a name, with an error
    // different from the one for a missing file.
    EXPECT_FALSE(LevelDescriptionLoader::Load("../Configs/EconomyConfig"));
    EXPECT_TRUE(log.Contains(LogType::Error, "refused level name"));
}

TEST_F(LevelDescriptionTest, ColoursAreReadFromHexTextAndBadOnesFallBack) {
    LogCapture log;
    Color c = ContentColor::Parse("#FF8000", Color::black(), "here");
    EXPECT_NEAR(c.r, 1.0f, 1e-3f);
    // Each pair of hex digits is divided by 255: 80 is 128, so green is about 0.502, not exactly
    // one half.
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-3f);
    EXPECT_NEAR(c.b, 0.0f, 1e-3f);
    // Eight digits carry alpha in the last pair; the white fallback has full alpha, so a failed
    // read would show here.
    EXPECT_NEAR(ContentColor::Parse("#00000080", Color::white(), "here").a, 128.0f / 255.0f, 1e-3f);
    // Empty text means no colour was given: it yields the fallback quietly. The check for no
    // warnings must stay ahead of the "green" case, which does log one.
    EXPECT_EQ(ContentColor::Parse("", Color::red(), "here"), Color::red());
    EXPECT_FALSE(log.Contains(LogType::Warning, ""));
    EXPECT_EQ(ContentColor::Parse("green", Color::red(), "look.props.leavesColor"), Color::red());
    EXPECT_TRUE(log.Contains(LogType::Warning, "look.props.leavesColor"));
    // Half of 255 is 127.5, which has to round up to 128, or 80 in hex; cutting off the fraction
    // would give 7F.
    EXPECT_EQ(ContentColor::ToText(Color(1.0f, 0.5f, 0.0f)), "#FF8000");
}

}  // namespace
