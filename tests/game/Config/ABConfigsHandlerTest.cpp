/*
 * Checks how remote records become the static configuration records of ABConfigsHandler. A test
 * stores JSON text in the service with SetABRecord, and the next Setup reads it into the matching
 * record; fields without a value keep their constructor defaults, and a record that cannot be read
 * is logged and left at its defaults. Setup also counts boots, so calling it again in a test
 * stands for another start of the game. Because records, listeners and preferences outlive a test,
 * Reset has to run around each one. Product id mapping, joystick names and player segmentation are
 * checked on top of this.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/Config/PlayerSegmentation.h"
#include "Game/Utils/Serialization/JsonFields.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "platform/PublisherSdk/RemoteConfigService.h"

using Engine::LogCapture;
using Engine::LogType;
using Engine::PlayerPrefs;
using Game::Core::Config::ABConfigsHandler;
using Game::Utils::Serialization::JsonFields;
using Json = nlohmann::ordered_json;

namespace {

// Gives a test clean records and preferences, an empty service and its own log capture. The
// preferences matter because the offer flag and the skill index are kept there and would otherwise
// leak into the next test.
class ABConfigsHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        PlayerPrefs::Reset();
        ABConfigsHandler::Reset();
    }
    void TearDown() override {
        ABConfigsHandler::Reset();
        PlayerPrefs::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    Platform::PublisherSdk::RemoteConfigService sdk;
    LogCapture log;
};

// The record's fields as JSON, so one table can hold every record's defaults.
template <class T>
Json Written(const T& record) {
    return JsonFields::Write(record);
}

}  // namespace

TEST_F(ABConfigsHandlerTest, MissingRecordsTakeTheirConstructorDefaults) {
    ABConfigsHandler::Setup(sdk);
    // The record name only serves the failure text. actual is a JSON copy made while the table is
    // built, so the table must come after Setup.
    struct Case {
        const char* record;
        Json actual;
        const char* field;
        Json expected;
    };
    // Enums are written as numbers, so the default grass mode Animated appears as 2. The
    // fractional defaults (0.5, 1.5, 3.75) are exact in binary, so comparing them with EXPECT_EQ
    // needs no tolerance, whether a field is a float or a double.
    const Case cases[] = {
        {"GemConfig", Written(ABConfigsHandler::gemConfig), "cooldownSeconds", 600},
        {"GemConfig", Written(ABConfigsHandler::gemConfig), "gemsAmount", 5},
        {"GemConfig", Written(ABConfigsHandler::gemConfig), "useGems", false},
        {"RocketConfig", Written(ABConfigsHandler::rocketConfig), "rocketForce", 1.0},
        {"GoldenWingsConfig", Written(ABConfigsHandler::goldenWingsConfig), "force", 100.0},
        {"GoldenWingsConfig", Written(ABConfigsHandler::goldenWingsConfig), "baseTime", 1.5},
        {"GoldenWingsConfig", Written(ABConfigsHandler::goldenWingsConfig), "timePerLevel", 0.5},
        {"PlaneTicketsConfig", Written(ABConfigsHandler::planeTicketsConfig), "maxTickets", 30},
        {"PlaneTicketsConfig", Written(ABConfigsHandler::planeTicketsConfig), "rechargeTime", 600},
        {"PlaneTicketsConfig", Written(ABConfigsHandler::planeTicketsConfig), "rvRechargeSeconds", 7200},
        {"PlaneTicketsConfig", Written(ABConfigsHandler::planeTicketsConfig), "levelIntroduction", 1},
        {"UIConfig", Written(ABConfigsHandler::uIConfig), "enabledEndPanelV2", true},
        {"UIConfig", Written(ABConfigsHandler::uIConfig), "indexVariation", 1},
        {"UniversesUI", Written(ABConfigsHandler::universesUI), "isLockedContentVisible", true},
        {"UniversesUI", Written(ABConfigsHandler::universesUI), "coinsReward", 100},
        {"TransitionsConfig", Written(ABConfigsHandler::transitionsConfig), "inEaseString", "Linear"},
        {"TransitionsConfig", Written(ABConfigsHandler::transitionsConfig), "transitionSeconds", 0.5},
        {"VIPConfig", Written(ABConfigsHandler::vIPConfig), "amount_daily_coins", 1000},
        {"Luckydrop", Written(ABConfigsHandler::luckydropConfig), "dropEachXmin", 4},
        {"Luckydrop", Written(ABConfigsHandler::luckydropConfig), "startFromEngineUpgrade", 1},
        {"IncomeOfferPopup", Written(ABConfigsHandler::incomeOfferPopup), "multiplier", 1.5},
        {"IncomeOfferPopup", Written(ABConfigsHandler::incomeOfferPopup), "offerDurationSc", 300},
        {"OfflineEarningsConfig", Written(ABConfigsHandler::offlineEarningsConfig), "maxHours", 12.0},
        {"OfflineEarningsConfig", Written(ABConfigsHandler::offlineEarningsConfig), "coinsPerHour", 250.0},
        {"OfflineEarningsConfig", Written(ABConfigsHandler::offlineEarningsConfig), "variantTitleText", ""},
        {"FreeRVShopConfig", Written(ABConfigsHandler::freeRVShopConfig), "minCoins", 100},
        {"DynamicDifficultyConfig", Written(ABConfigsHandler::dynamicDifficultyConfig), "minDifficulty", -4},
        {"DynamicDifficultyConfig", Written(ABConfigsHandler::dynamicDifficultyConfig), "UseGravity", true},
        {"DynamicDifficultyConfig", Written(ABConfigsHandler::dynamicDifficultyConfig), "hardGravity", -50.0},
        {"OGOptimizationConfig", Written(ABConfigsHandler::oGOptimizationConfig), "grass_mode", 2},
        {"TutorialConfig", Written(ABConfigsHandler::tutorialConfig), "startByDrag", true},
        {"TutorialJoystickConfig", Written(ABConfigsHandler::tutorialJoystickConfig), "showAtAttempt", -1},
        {"TutorialFinishLineConfig", Written(ABConfigsHandler::tutorialFinishLineConfig), "zPosition", -1},
        {"UpgradeCardSteps", Written(ABConfigsHandler::UpgradeCardSteps), "steps", -1},
        {"UpgradeCardSteps", Written(ABConfigsHandler::UpgradeCardSteps), "stepsPerLevels", Json::array()},
        {"LoadingScreensConfig", Written(ABConfigsHandler::loadingScreensConfig), "screenIndex",
         Json::array({0})},
        {"UniversesConfig", Written(ABConfigsHandler::universesConfig), "universesDataIndexOrder",
         Json::array({0, 1, 2, 3})},
        {"LevelDifficultyConfig", Written(ABConfigsHandler::levelDifficultyConfig),
         "startingPriceExpMultiplier", 3.75},
        {"InviteFriendsConfig", Written(ABConfigsHandler::inviteFriendsConfig), "coinRewardPercentage", 5},
        {"DiscordConfig", Written(ABConfigsHandler::discordConfig), "maxDistanceDisplay", 800},
        {"GetAllButtonConfig", Written(ABConfigsHandler::getAllButtonConfig), "neededFlightsAmount", 3},
        {"SeasonalEventConfig", Written(ABConfigsHandler::seasonalEventConfig), "eventKey", ""},
        {"CollectiblesConfig", Written(ABConfigsHandler::CollectiblesConfig), "ActiveGroups", Json::array()},
        {"FxConfig", Written(ABConfigsHandler::FxConfig), "UseNewPlaneUpgrade", false},
        {"SmallWingsPlaneUpgradeConfig", Written(ABConfigsHandler::SmallWingsPlaneUpgradeConfig), "Enabled",
         false},
        {"ProductIdsConfig", Written(ABConfigsHandler::productIdsConfig), "removeAdsProductId",
         "io.dravel.plane.noads"},
        {"ProductIdsConfig", Written(ABConfigsHandler::productIdsConfig), "piggyBankHalfProductId",
         "io.dravel.plane.piggybankhalf"},
        {"ProductIdsConfig", Written(ABConfigsHandler::productIdsConfig), "vipYearlySubscriptionProductId",
         "io.dravel.plane.oneyearsubscription"},
    };
    for (const Case& c : cases) {
        // Must stop the test: c.actual is const, and reading a missing key through the const
        // operator[] of the JSON library is undefined. It also catches a field that was renamed in
        // its record.
        ASSERT_TRUE(c.actual.contains(c.field)) << c.record << "." << c.field;
        EXPECT_EQ(c.actual[c.field], c.expected) << c.record << "." << c.field;
    }
    // A record that was not delivered is a normal case and must not produce a warning.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ABConfigsHandlerTest, RemoteRecordsFillTheirFieldsAndKeepDefaultsForTheRest) {
    // The number arrives as the text "120" and still fills the integer field. gemsAmount is left
    // out and keeps its 5, which shows that a record is merged over its defaults field by field.
    sdk.SetABRecord("GemConfig", R"({"useGems": true, "cooldownSeconds": "120"})");
    sdk.SetABRecord("UIConfig", R"({"indexVariation": 3})");
    sdk.SetABRecord("FxConfig", R"({"UseNewPlaneWindTrails": true})");
    sdk.SetABRecord("Luckydrop", R"({"enabled": true})");
    ABConfigsHandler::Setup(sdk);
    EXPECT_TRUE(ABConfigsHandler::gemConfig.useGems);
    EXPECT_EQ(ABConfigsHandler::gemConfig.cooldownSeconds, 120);
    EXPECT_EQ(ABConfigsHandler::gemConfig.gemsAmount, 5);
    EXPECT_EQ(ABConfigsHandler::uIConfig.indexVariation, 3);
    EXPECT_TRUE(ABConfigsHandler::uIConfig.enabledEndPanelV2);
    EXPECT_TRUE(ABConfigsHandler::FxConfig.UseNewPlaneWindTrails);
    EXPECT_TRUE(ABConfigsHandler::luckydropConfig.enabled);

    // Reset undoes what the remote records set, here useGems back to false and indexVariation from
    // 3 back to 1.
    ABConfigsHandler::Reset();
    EXPECT_FALSE(ABConfigsHandler::gemConfig.useGems);
    EXPECT_EQ(ABConfigsHandler::uIConfig.indexVariation, 1);
}

TEST_F(ABConfigsHandlerTest, UnreadableRecordLogsAndKeepsAllItsDefaults) {
    // useGems is valid and comes before the field that fails, yet it must not stick. Reading is
    // all or nothing for a record: "soon" is no number, so useGems stays false and cooldownSeconds
    // stays 600, not a mix of remote and default values.
    sdk.SetABRecord("GemConfig", R"({"useGems": true, "cooldownSeconds": "soon"})");
    // Here the text is not even JSON. It ends in the same warning, and the exception does not
    // leave Setup.
    sdk.SetABRecord("RocketConfig", "{broken");
    ABConfigsHandler::Setup(sdk);
    EXPECT_FALSE(ABConfigsHandler::gemConfig.useGems);
    EXPECT_EQ(ABConfigsHandler::gemConfig.cooldownSeconds, 600);
    EXPECT_FLOAT_EQ(ABConfigsHandler::rocketConfig.rocketForce, 1.0f);
    EXPECT_TRUE(
        log.Contains(LogType::Warning, "[ABConfigs] GemConfig could not be read; using its defaults."));
    EXPECT_TRUE(log.Contains(LogType::Warning, "cooldownSeconds"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "[ABConfigs] RocketConfig could not be read"));
}

TEST_F(ABConfigsHandlerTest, AnUnknownGrassModeNameKeepsTheDefaultModeAndTheRecordsOtherFields) {
    using Game::Core::Config::ABConfigs::OGGrassMode;
    struct Case {
        const char* text;
        OGGrassMode mode;
        bool warned;
    };
    // An unknown name falls back to Animated with a warning, while known names and the number 1
    // (Static) are taken silently. The name "without" in lower case is accepted as well. The other
    // two fields are set in all the rows, to show that a bad mode does not cost the record its
    // remaining values.
    const Case cases[] = {
        {R"({"enabled": true, "index_water_opti": 2, "grass_mode": "Swaying"})", OGGrassMode::Animated, true},
        {R"({"enabled": true, "index_water_opti": 2, "grass_mode": ""})", OGGrassMode::Animated, true},
        {R"({"enabled": true, "index_water_opti": 2, "grass_mode": "Static"})", OGGrassMode::Static, false},
        {R"({"enabled": true, "index_water_opti": 2, "grass_mode": "without"})", OGGrassMode::Without, false},
        {R"({"enabled": true, "index_water_opti": 2, "grass_mode": 1})", OGGrassMode::Static, false},
    };
    for (const Case& c : cases) {
        // Record and log are cleared on each pass. Otherwise a mode or a warning left by the row
        // before could make this one pass or fail.
        ABConfigsHandler::Reset();
        log.Clear();
        sdk.SetABRecord("OGOptimizationConfig", c.text);
        ABConfigsHandler::Setup(sdk);
        const auto& record = ABConfigsHandler::oGOptimizationConfig;
        EXPECT_TRUE(record.enabled) << c.text;
        EXPECT_EQ(record.index_water_opti, 2) << c.text;
        EXPECT_EQ(record.grass_mode, c.mode) << c.text;
        // Two warnings are told apart: the one about the single field, expected for unknown names,
        // and the one about the whole record, which must not appear in any row.
        EXPECT_EQ(log.Contains(LogType::Warning, "'grass_mode': unknown value"), c.warned) << c.text;
        EXPECT_FALSE(log.Contains(LogType::Warning, "could not be read")) << c.text;
    }
    // A value of the wrong type still fails the whole record.
    Game::Core::Config::ABConfigs::OGOptimizationConfig scratch;
    // Read is called directly, because Setup would turn the exception into a warning.
    EXPECT_THROW(JsonFields::Read(Json::parse(R"({"grass_mode": [1]})"), scratch), std::exception);
}

TEST_F(ABConfigsHandlerTest, BootsAreCountedAndEvenBootsSetTheOfferFlag) {
    // Each Setup is one boot. Boot 1 is odd and writes no flag, and boot 2 is even and writes 1.
    // The 7 planted before boot 3 is a marker: it survives because an odd boot neither sets nor
    // clears the flag.
    ABConfigsHandler::Setup(sdk);
    EXPECT_EQ(ABConfigsHandler::GetBootCount(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("ShouldShowOffer"));
    ABConfigsHandler::Setup(sdk);
    EXPECT_EQ(ABConfigsHandler::GetBootCount(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ShouldShowOffer"), 1);
    PlayerPrefs::SetInt("ShouldShowOffer", 7);  // only ever written as 1, never cleared
    ABConfigsHandler::Setup(sdk);
    EXPECT_EQ(ABConfigsHandler::GetBootCount(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("ShouldShowOffer"), 7);
}

TEST_F(ABConfigsHandlerTest, SetupSubscribesTheAdRevenueAnalyticsOnce) {
    int subscriptions = 0;
    // The hook is replaced before Setup, which is what calls it.
    ABConfigsHandler::subscribeAdRevenueAnalytics = [&] { ++subscriptions; };
    ABConfigsHandler::Setup(sdk);
    EXPECT_EQ(subscriptions, 1);
}

TEST_F(ABConfigsHandlerTest, ProductIdsMapToTheConfiguredStoreIds) {
    // Two fields are configured and the others keep their defaults, so the table covers both
    // mapped results.
    sdk.SetABRecord("ProductIdsConfig",
                    R"({"gem10ProductId": "store.gems.small", "x2SpeedProductId": "store.tickets.speed"})");
    ABConfigsHandler::Setup(sdk);
    struct Case {
        const char* in;
        const char* out;
    };
    // An id is the common prefix plus a suffix that selects a field of the record. "removeads"
    // gives the default of the ad removal product, and "gem10" gives the configured id. The prefix
    // alone, or a suffix without the prefix, selects nothing and comes back unchanged.
    const Case cases[] = {
        {"io.dravel.plane.removeads", "io.dravel.plane.noads"},
        {"io.dravel.plane.gem10", "store.gems.small"},
        {"io.dravel.plane.oneweek", "io.dravel.plane.oneweek"},
        {"io.dravel.plane.bundledpermanent2xcoins", "io.dravel.plane.bundledpermanent2xcoins"},
        {"io.dravel.plane.piggybank", "io.dravel.plane.piggybank"},
        // The ticket upgrades and the piggy bank follow the record like every other product.
        {"io.dravel.plane.x2speed", "store.tickets.speed"},
        {"io.dravel.plane.noads", "io.dravel.plane.noads"},
        // Not mapped: returned as given.
        {"io.dravel.plane.", "io.dravel.plane."},
        {"gem10", "gem10"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ABConfigsHandler::ProductIdToAbProductId(c.in), c.out) << c.in;

    // Every mapped suffix reaches its own field ("noads" and "removeads" share one).
    ABConfigsHandler::Reset();
    // Gives the fields values made from their suffixes, through pointers to members. With distinct
    // values, a suffix that leads to the wrong field shows up as a mismatch. No Setup follows, so
    // the mapping has to read the live record.
    for (const auto& [suffix, field] : Game::Core::Config::ABConfigs::ProductIdsConfig::MappedSuffixes())
        ABConfigsHandler::productIdsConfig.*field = "mapped:" + std::string(suffix);
    // Compared with the field's content and not with "mapped:" plus the suffix: two suffixes share
    // a field, and the later write has replaced the earlier one.
    for (const auto& [suffix, field] : Game::Core::Config::ABConfigs::ProductIdsConfig::MappedSuffixes())
        EXPECT_EQ(ABConfigsHandler::ProductIdToAbProductId("io.dravel.plane." + std::string(suffix)),
                  ABConfigsHandler::productIdsConfig.*field);
    EXPECT_EQ(ABConfigsHandler::ProductIdToAbProductId("io.dravel.plane.noads"),
              ABConfigsHandler::ProductIdToAbProductId("io.dravel.plane.removeads"));
}

TEST_F(ABConfigsHandlerTest, JoystickTypeComesFromItsNameOrNumber) {
    using Game::Core::Config::ABConfigs::JoystickConfig;
    using Type = JoystickConfig::JoystickType;
    struct Case {
        const char* text;
        Type type;
    };
    // Names must match in case, so "wheel" falls back to Control, unlike the grass modes above.
    // Surrounding blanks are ignored (" Sky "), and a whole number is taken as the enum value ("3"
    // is Big). "1.5" is neither a name nor a whole number and also gives Control.
    const Case cases[] = {
        {"", Type::Control},  {"Wheel", Type::Wheel},   {"Console", Type::Console},  {"3", Type::Big},
        {" Sky ", Type::Sky}, {"wheel", Type::Control}, {"Joystick", Type::Control}, {"1.5", Type::Control}};
    for (const Case& c : cases) {
        JoystickConfig config;
        config.joystickTypeString = c.text;
        EXPECT_EQ(config.GetJoystickType(), c.type) << "'" << c.text << "'";
    }
}

TEST_F(ABConfigsHandlerTest, SetupActionsReportsWhetherGemsAreUsed) {
    sdk.SetABRecord("GemConfig", R"({"useGems": true})");
    ABConfigsHandler::Setup(sdk);
    int calls = 0;
    bool reported = false;
    // Subscribed after Setup, because the event is raised by SetupActions and carries the useGems
    // value that Setup has read.
    auto token = ABConfigsHandler::onGemSettingEnabled.Subscribe([&](bool useGems) {
        ++calls;
        reported = useGems;
    });
    ABConfigsHandler::SetupActions();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(reported);
    ABConfigsHandler::Reset();  // drops the listener with the records
    ABConfigsHandler::SetupActions();
    // The count stays at 1: SetupActions ran again, but nobody was listening any more.
    EXPECT_EQ(calls, 1);
}

TEST_F(ABConfigsHandlerTest, SegmentationReportsTheSkillIndex) {
    Game::Core::Config::PlayerSegmentation segmentation;
    // Without a stored index the skill is 1. The whole map is compared, so an extra parameter
    // would fail here too.
    EXPECT_EQ(segmentation.GetParameters(), (std::map<std::string, std::string>{{"player_skills", "1"}}));
    PlayerPrefs::SetInt("PS_SKILL_INDEX", 3);
    // The object existed before the preference was written, so the value is looked up when asked
    // for and not kept from construction.
    EXPECT_EQ(segmentation.GetParameters().at("player_skills"), "3");
    // An unknown name gives 1 even though the stored index is 3, so the index does not leak into
    // other variables.
    EXPECT_EQ(segmentation.GetIntValue("anything else"), 1);

    sdk.SetSegmentationVariables(&segmentation);
    EXPECT_EQ(sdk.SegmentationParameters().at("player_skills"), "3");
}

TEST_F(ABConfigsHandlerTest, CoinPersistenceKnowsWhetherItsRecordWasDelivered) {
    ABConfigsHandler::Setup(sdk);
    EXPECT_FALSE(ABConfigsHandler::persistCoinsConfigDelivered) << "no record on a default install";
    // The flag is worked out anew by each Setup. It needs a record that is present and can be
    // read, so broken text leaves it false.
    sdk.SetABRecord("PersistCoinsConfig", "{not json");
    ABConfigsHandler::Setup(sdk);
    EXPECT_FALSE(ABConfigsHandler::persistCoinsConfigDelivered) << "an unreadable record counts as none";
    sdk.SetABRecord("PersistCoinsConfig", R"({"enabled": false})");
    ABConfigsHandler::Setup(sdk);
    EXPECT_TRUE(ABConfigsHandler::persistCoinsConfigDelivered);
    // The record says enabled is false and still counts as delivered. The flag tells "switched off
    // remotely" apart from "nothing was sent", which the value alone cannot do.
    EXPECT_FALSE(ABConfigsHandler::persistCoinsConfig.enabled);
    ABConfigsHandler::Reset();
    EXPECT_FALSE(ABConfigsHandler::persistCoinsConfigDelivered);
}
