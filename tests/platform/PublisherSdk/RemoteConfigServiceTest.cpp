/*
 * Feeds a remote config service JSON from temporary folders or from plain text, then reads items
 * back by name as JSON text. The fixture gives each test its own service and log capture, so a
 * test can check both what was delivered and what was complained about. Tests involving the
 * built-in campaign also point the shared Engine::Resources roots at a temporary folder and put
 * them back at the end, because that setting outlives the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "platform/PublisherSdk/RemoteConfigService.h"
#include "tests/engine/Utils/TempDir.h"

using Engine::LogCapture;
using Engine::LogType;
using Platform::PublisherSdk::RemoteConfigService;

namespace {

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Debug::SetConsoleEnabled(false); }
    void TearDown() override { Engine::Debug::SetConsoleEnabled(true); }
    RemoteConfigService sdk;
    LogCapture log;
};

}  // namespace

TEST_F(RemoteConfigServiceTest, FileItemsAreDeliveredAsJsonTextByClassName) {
    TempDir dir;
    TempDir::Write(dir / "remote_config.json", R"({
        "remoteItems": {"EconomyConfig": {"Version": "0.1.0.2", "Json": {"LevelRewardFormula": "{dist}"}},
                        "TinyMessageConfig": "{\"Version\": \"1.0.0.0\"}"},
        "abRecords": {"GemConfig": {"useGems": true}}
    })");
    // One item is given as an object and the other as a string that itself holds JSON; the load
    // accepts both forms.
    EXPECT_TRUE(sdk.LoadFromDataFolder(dir.path()));
    // An object item is written out again compactly: the spaces after the colons are gone, but
    // Version still comes before Json.
    EXPECT_EQ(*sdk.GetRemoteItemJson("EconomyConfig"),
              R"({"Version":"0.1.0.2","Json":{"LevelRewardFormula":"{dist}"}})");
    // A string item is handed over as its own text, so the space after the colon survives.
    EXPECT_EQ(*sdk.GetRemoteItemJson("TinyMessageConfig"), R"({"Version": "1.0.0.0"})");
    EXPECT_EQ(*sdk.GetABRecordJson("GemConfig"), R"({"useGems":true})");
    EXPECT_FALSE(sdk.GetABRecordJson("EconomyConfig"));  // the two kinds are looked up apart
    EXPECT_FALSE(sdk.GetRemoteItemJson("GemConfig"));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(RemoteConfigServiceTest, NoFileAndNoBuiltInCampaignMeansNoItemsAndNoComplaint) {
    TempDir dir;
    TempDir content;
    Engine::Resources::SetRoots({content.path()});
    // Set by hand before the load, to show that even a load that finds nothing drops earlier
    // records.
    sdk.SetABRecord("GemConfig", "{}");
    EXPECT_FALSE(sdk.LoadFromDataFolder(dir.path()));
    EXPECT_FALSE(sdk.GetABRecordJson("GemConfig"));
    EXPECT_TRUE(log.entries().empty());
    Engine::Resources::ResetRoots();
}

TEST_F(RemoteConfigServiceTest, BuiltInCampaignStandsInOnlyWhenTheDataFolderHasNoFile) {
    TempDir dir;
    TempDir content;
    std::filesystem::create_directories(content / "RemoteConfig");
    TempDir::Write(content / "RemoteConfig" / "BuiltInCampaign.json",
                   R"({"abRecords": {"GemConfig": {"useGems": true}}})");
    Engine::Resources::SetRoots({content.path()});
    // Cleared along with the change of roots, so a result cached by an earlier lookup cannot
    // answer for this path.
    Engine::Resources::ClearCache();
    EXPECT_TRUE(sdk.LoadFromDataFolder(dir.path()));
    ASSERT_TRUE(sdk.GetABRecordJson("GemConfig"));
    EXPECT_EQ(*sdk.GetABRecordJson("GemConfig"), R"({"useGems":true})");

    // A delivered file replaces the built-in campaign as a whole.
    TempDir::Write(dir / "remote_config.json", R"({"abRecords": {"HangarConfig": {"enabled": false}}})");
    EXPECT_TRUE(sdk.LoadFromDataFolder(dir.path()));
    EXPECT_FALSE(sdk.GetABRecordJson("GemConfig"));
    EXPECT_TRUE(sdk.GetABRecordJson("HangarConfig"));
    Engine::Resources::ResetRoots();
    Engine::Resources::ClearCache();
}

TEST_F(RemoteConfigServiceTest, DamagedFileIsLoggedOnceAndGivesNoItems) {
    TempDir dir;
    // The text stops after a colon, so the document cannot be parsed and no section can be used.
    TempDir::Write(dir / "remote_config.json", R"({"abRecords": {"GemConfig": )");
    EXPECT_FALSE(sdk.LoadFromDataFolder(dir.path()));
    EXPECT_FALSE(sdk.GetABRecordJson("GemConfig"));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, LogType::Warning);

    log.Clear();
    // The result is false although remoteItems was read: false here means some part was bad, not
    // that nothing was loaded.
    EXPECT_FALSE(sdk.LoadText(R"({"abRecords": [1, 2], "remoteItems": {"A": {}}})", "test"));
    EXPECT_TRUE(sdk.GetRemoteItemJson("A"));  // the good section still counts
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"abRecords\" in test is not an object"));
}

TEST_F(RemoteConfigServiceTest, SegmentationVariablesComeFromTheGame) {
    struct Skills : Platform::PublisherSdk::ISegmentationVariables {
        std::map<std::string, std::string> GetParameters() override { return {{"player_skills", "2"}}; }
        int GetIntValue(const std::string&) override { return 2; }
    } skills;
    EXPECT_TRUE(sdk.SegmentationParameters().empty());
    sdk.SetSegmentationVariables(&skills);
    EXPECT_EQ(sdk.SegmentationParameters().at("player_skills"), "2");
    // Clear also forgets the variables object, which is local to this test while sdk lives on in
    // the fixture.
    sdk.Clear();
    EXPECT_TRUE(sdk.SegmentationParameters().empty());
}

TEST_F(RemoteConfigServiceTest, DeepNestingIsRefusedWithTheFileNamedAndManyKeysRead) {
    TempDir dir;
    // The brackets balance, so the text is valid JSON and its depth is the only ground for
    // refusing it.
    std::string deep = R"({"remoteItems": {"EconomyConfig": )" + std::string(100'000, '[') +
                       std::string(100'000, ']') + "}}";
    TempDir::Write(dir / "remote_config.json", deep);
    EXPECT_FALSE(sdk.LoadFromDataFolder(dir.path()));
    EXPECT_TRUE(log.Contains(LogType::Warning, (dir / "remote_config.json").string()));
    EXPECT_TRUE(log.Contains(LogType::Warning, "nested deeper"));
    EXPECT_FALSE(sdk.GetRemoteItemJson("EconomyConfig").has_value());

    // Many keys in one object: all delivered, in their order inside an item's text.
    std::string many = R"({"abRecords": {)";
    // The comma precedes every key but the first: "R0": {...},"R1": {...} and so on up to R49999.
    for (int i = 0; i < 50'000; ++i)
        many += (i ? ",\"R" : "\"R") + std::to_string(i) + "\": {\"z\": 1, \"a\": 2}";
    many += "}}";
    ASSERT_TRUE(sdk.LoadText(many, "many keys"));
    // z stays ahead of a, so keys are not sorted. Comparing with an optional makes a missing
    // record a plain failure instead of a bad dereference.
    EXPECT_EQ(sdk.GetABRecordJson("R49999"), std::optional<std::string>(R"({"z":1,"a":2})"));
}
