/*
 * Checks how a level answers questions about its theme, id, planes, upgrade pictures and the
 * player's progress, against universes read from a JSON fixture. Each fixture-based test gets its
 * own freshly parsed universes, and the helper Level reaches into them by universe and level
 * position. The small-wings switch lives in static A/B records, so these are reset around the
 * tests that use the fixture class. Progress questions go from a level to a fake source that finds
 * it by address, so the levels asked about must be the very objects held in the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Data/LevelData.h"
#include "Game/Data/UniverseData.h"
#include "Game/Utils/Serialization/JsonFields.h"

using Game::Core::Config::ABConfigsHandler;
using Game::Data::EngineTierUpgradeData;
using Game::Data::LevelData;
using Game::Data::LevelTheme;
using Game::Data::UniverseData;
using Game::Managers::Upgrades::UpgradeType;

namespace {

struct Fixture {
    std::vector<UniverseData> universes;
    // The reader calls this with its own visitor; the string is the JSON key that fills the
    // member, so it has to match the fixture file.
    static void Fields(auto& self, auto& v) { v("universes", self.universes); }
};

Fixture LoadFixture() {
    // A file that cannot be opened leaves the text empty, and nlohmann's parse throws on empty
    // input, so a wrong data directory fails the test instead of yielding zero universes.
    std::ifstream in(std::filesystem::path(PLANE_GAME_TEST_DATA_DIR) / "Config" / "universes_fixture.json");
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Fixture fixture;
    Game::Utils::Serialization::JsonFields::Read(nlohmann::ordered_json::parse(text), fixture);
    return fixture;
}

std::vector<std::string> Planes(const std::vector<EngineTierUpgradeData>& tiers) {
    std::vector<std::string> planes;
    for (const auto& tier : tiers) planes.push_back(tier.planeTemplate);
    return planes;
}

// Universes and the level counter as the universes manager and the save game would give them.
class FakeProgress : public Game::Data::ILevelProgressSource {
public:
    // Keeps a reference, so the vector must outlive this object and must not be resized meanwhile:
    // universes are recognised by their address.
    explicit FakeProgress(const std::vector<UniverseData>& universes) : _universes(universes) {}
    int counter = 0;

    const UniverseData* GetLevelDataUniverseData(const LevelData& level) override {
        for (const UniverseData& u : _universes)
            for (const auto& l : u.levelDatasList)
                if (l.get() == &level) return &u;
        // A level is matched by identity, so a copy with equal content belongs to no universe and
        // gives null here and -1 for its index.
        return nullptr;
    }
    int GetUniverseDataIndex(const UniverseData* universe) override {
        for (size_t i = 0; i < _universes.size(); ++i)
            if (&_universes[i] == universe) return static_cast<int>(i);
        return -1;
    }
    // The index runs on through the universes in list order: the first level of the second
    // universe gets the number of levels in the first one, not 0.
    int GetLevelDataIndex(const LevelData& level) override {
        int index = 0;
        for (const UniverseData& u : _universes)
            for (const auto& l : u.levelDatasList) {
                if (l.get() == &level) return index;
                ++index;
            }
        return -1;
    }
    int GetCurrentLevelCounter() override { return counter; }

private:
    const std::vector<UniverseData>& _universes;
};

class LevelDataTest : public ::testing::Test {
protected:
    // The member fixture is already loaded by now, because gtest constructs the test object before
    // calling SetUp.
    void SetUp() override { ABConfigsHandler::Reset(); }
    void TearDown() override { ABConfigsHandler::Reset(); }
    Fixture fixture = LoadFixture();
    // Both lookups use at(), so a position missing from the fixture file throws instead of reading
    // past the end.
    LevelData& Level(size_t universe, size_t level) {
        return *fixture.universes.at(universe).levelDatasList.at(level);
    }
};

}  // namespace

TEST_F(LevelDataTest, FixtureReadsThemesAsNamesFlagListsOrNumbers) {
    ASSERT_EQ(fixture.universes.size(), 2u);
    EXPECT_EQ(Level(0, 0).Theme(), LevelTheme::Sabana);
    // Themes are bit flags, so a level listing two of them compares equal to their union, not to
    // either one.
    EXPECT_EQ(Level(0, 1).Theme(), LevelTheme::Sea | LevelTheme::City);
    EXPECT_EQ(Level(1, 0).Theme(), LevelTheme::Western);
    EXPECT_FLOAT_EQ(Level(0, 0).LaunchSpeedMultiplierFactorPerLevel(), 0.08f);
}

TEST(LevelDataId, IsTheSceneFileNameCleanedOfLevel) {
    struct Case {
        const char* scenePath;
        const char* id;
    };
    // Just the file name counts, after either kind of slash, and the result is lower case:
    // "WesternLevel_3.scene" loses its extension, "Level" and the underscore and becomes
    // "western3", while the folder "Levels" leaves no trace. In "LevLevelEl" the middle "Level"
    // goes, and the "lev" and "el" left over join to "level", which stays.
    const Case cases[] = {
        {"Assets/Scenes/Level_12.unity", "12"},
        {"Level_12 Sea", "12sea"},
        {"Scenes/Levels/WesternLevel_3.scene", "western3"},
        {"Levels\\LEVEL-7.scene", "7"},
        {"Scenes/LevLevelEl.scene", "level"},  // one pass: what a removal joins is not looked at again
        {"Scenes/Bonus.Level.scene", "bonus"},
        {"", ""},
    };
    for (const Case& c : cases) {
        LevelData level;
        level.scenePath = c.scenePath;
        EXPECT_EQ(level.GetID(), c.id) << c.scenePath;
    }
}

TEST_F(LevelDataTest, TierListsSkipTheSixthTier) {
    LevelData& level = Level(0, 0);
    // Tier 7 moves up into position 5 of the returned list, so past the fifth entry a position
    // there no longer equals the position in the template's own list.
    EXPECT_EQ(Planes(level.GetEngineTierUpgradeDatasList()),
              (std::vector<std::string>{"Plane_Tier1", "Plane_Tier2", "Plane_Tier3", "Plane_Tier4",
                                        "Plane_Tier5", "Plane_Tier7"}));
    EXPECT_EQ(level.GetEngineTierSpritesList(),
              (std::vector<std::string>{"e1", "e2", "e3", "e4", "e5", "e7"}));
    EXPECT_EQ(level.engineTierUpgradeDatasList.size(), 7u);  // the template keeps all seven

    LevelData fiveTiers;
    // With five tiers there is no sixth to leave out, so the list must come back whole.
    fiveTiers.engineTierUpgradeDatasList.assign(level.engineTierUpgradeDatasList.begin(),
                                                level.engineTierUpgradeDatasList.begin() + 5);
    EXPECT_EQ(fiveTiers.GetEngineTierUpgradeDatasList().size(), 5u);
    // A level without tiers answers with an empty plane name instead of failing on a missing first
    // entry.
    EXPECT_EQ(LevelData().GetPlane(), "");
}

TEST_F(LevelDataTest, SmallWingsListIsUsedOnlyWhenPresentAndSwitchedOn) {
    LevelData& level = Level(0, 0);
    EXPECT_EQ(level.GetPlane(), "Plane_Tier1");
    EXPECT_FALSE(level.IsUsingSmallWings());

    // The same level object changes its answer as soon as the switch is set; nothing has to be
    // loaded again.
    ABConfigsHandler::SmallWingsPlaneUpgradeConfig.Enabled = true;
    EXPECT_EQ(level.GetPlane(), "Plane_Tier1_Small");
    EXPECT_TRUE(level.IsUsingSmallWings());

    LevelData& withoutSmallWings = Level(0, 1);
    EXPECT_EQ(withoutSmallWings.GetPlane(), "Plane_Sea_1");
    EXPECT_FALSE(withoutSmallWings.IsUsingSmallWings());

    ABConfigsHandler::SmallWingsPlaneUpgradeConfig.Enabled = false;
    // The list is fetched again before the flag is read, just as GetPlane comes before it in the
    // checks above, so the flag is checked after a lookup made under the current switch.
    level.GetEngineTierUpgradeDatasList();
    EXPECT_FALSE(level.IsUsingSmallWings());
}

TEST_F(LevelDataTest, PicturesByUpgradeType) {
    LevelData& level = Level(0, 0);
    // Asserted first because the next line dereferences the pointer; a type without pictures gives
    // null, as Engine and Rocket do below.
    ASSERT_TRUE(level.GetTierSpritesListByType(UpgradeType::Income));
    EXPECT_EQ(level.GetTierSpritesListByType(UpgradeType::Income)->size(), 2u);
    EXPECT_EQ(level.GetTierSpritesListByType(UpgradeType::Slingshot)->at(0).foreground, "sling_fg_1");
    EXPECT_EQ(level.GetTierSpritesListByType(UpgradeType::Engine), nullptr);
    EXPECT_EQ(level.GetTierSpritesListByType(UpgradeType::Rocket), nullptr);
    EXPECT_EQ(level.Get3DPlaneSprite(), "icon_plane_1");
    EXPECT_EQ(Level(0, 1).Get3DPlaneSprite(), "icon_plane_2_3d");
    EXPECT_TRUE(Level(0, 1).IsVIPLevelData());
}

TEST_F(LevelDataTest, ProgressQueriesCompareTheLevelIndexWithTheCounter) {
    FakeProgress progress(fixture.universes);
    LevelData& second = Level(0, 1);  // flat index 1
    EXPECT_EQ(second.GetLevelIndex(progress), 1);
    EXPECT_EQ(Level(1, 0).GetUniverseIndex(progress), 1);
    EXPECT_EQ(second.GetUniverseData(progress), &fixture.universes[0]);

    struct Case {
        int counter;
        bool reached;
        bool beaten;
    };
    // The level's index is 1. Counter 0 is below it, so it is not reached; counter 1 equals it, so
    // it is reached but not beaten; counter 2 has passed it, so it is both.
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        progress.counter = c.counter;
        EXPECT_EQ(second.PlayerHasReachedLevel(progress), c.reached) << c.counter;
        EXPECT_EQ(second.PlayerHasBeatenLevel(progress), c.beaten) << c.counter;
    }
}
