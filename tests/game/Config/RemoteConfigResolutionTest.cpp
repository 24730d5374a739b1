/*
 * Checks how a configuration is chosen between a built-in object and a remote item, and what the
 * result holds when either one is missing or unreadable. Each test writes an item's text into its
 * own service, resolves a small sample configuration and looks at the result and the captured log.
 * Most tests go through Resolve, which decides afresh on each call; those about caching call
 * GetItemOrDefault, which keeps its first answer. That cache outlives a test, so the fixture
 * clears it before and after each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "engine/Core/Debug.h"
#include "platform/PublisherSdk/RemoteConfigService.h"

using Engine::LogCapture;
using Engine::LogType;
using Game::Core::Config::JsonRemoteConfig;
using Platform::PublisherSdk::RemoteConfigService;

namespace {

// The defaults differ from the values that BuiltIn and the remote items set, so Name and Count
// reveal which source a result came from: a Count of 7, for instance, means that no source
// supplied one.
class SampleConfig : public JsonRemoteConfig {
public:
    // Has to equal the key passed to SetRemoteItem, and it is also the name that appears in the
    // log messages.
    static constexpr std::string_view ClassName = "SampleConfig";

    std::string Name = "class default";
    int32_t Count = 7;

    // Pairs each JSON key with its field for the visitor v. Because the type of self is deduced,
    // the same list works on const and non-const objects.
    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("Name", self.Name);
        v("Count", self.Count);
    }
};

std::shared_ptr<const SampleConfig> BuiltIn(const std::string& version, const std::string& name = "built-in",
                                            int32_t count = 1) {
    auto config = std::make_shared<SampleConfig>();
    config->Version = version;
    config->Name = name;
    config->Count = count;
    return config;
}

// A remote item carrying its configuration as JSON text, as the SDK delivers it.
std::string Item(const std::string& version, const std::string& json) {
    // Empty arguments leave their key out instead of writing an empty string, so "" in the tests
    // means that the item has no version at all.
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    if (!version.empty()) item["Version"] = version;
    // Stored as a string, so the configuration is escaped inside the item and has to be parsed a
    // second time. This lets a test break the inner JSON while the item around it stays readable.
    if (!json.empty()) item["Json"] = json;
    return item.dump();
}

class RemoteConfigResolution : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        JsonRemoteConfig::ClearCache();
    }
    void TearDown() override {
        JsonRemoteConfig::ClearCache();
        Engine::Debug::SetConsoleEnabled(true);
    }
    // Uses GetConfig rather than the caching call; the version table resolves row after row
    // without clearing the cache and depends on that.
    std::shared_ptr<const SampleConfig> Resolve(std::shared_ptr<const SampleConfig> builtIn) {
        return JsonRemoteConfig::GetConfig<SampleConfig>(std::move(builtIn), sdk);
    }

    RemoteConfigService sdk;
    LogCapture log;
};

}  // namespace

TEST_F(RemoteConfigResolution, VersionRuleDecidesBetweenBuiltInAndRemote) {
    struct Case {
        const char* builtInVersion;
        const char* remoteVersion;  // nullptr: no remote item at all
        const char* expectedName;
    };
    const Case cases[] = {
        {"2.0.0.1", "2.0.0.0", "built-in"},  // remote strictly older
        {"2.0.0.1", "2.0.0.1", "remote"},    // equal versions: the remote wins
        {"2.0.0.1", "2.1.0.0", "remote"},
        {"2.0.0.1", "", "built-in"},       // remote without version
        {"2.0.0.1", "1.2.3", "built-in"},  // remote with an invalid version
        {"2.0.0.1", nullptr, "built-in"},  // no remote item
        {"", "2.0.0.0", "remote"},         // a built-in without version is never used
        {"bad", "", "remote"},             // both invalid: the remote, parsed from its Json
        {"", nullptr, "class default"},    // nothing usable: a default instance
    };
    for (const Case& c : cases) {
        // Removes the previous row's item, so that a nullptr row really has no remote.
        sdk.Clear();
        if (c.remoteVersion)
            sdk.SetRemoteItem("SampleConfig", Item(c.remoteVersion, R"({"Name": "remote"})"));
        auto result = Resolve(BuiltIn(c.builtInVersion));
        // Even with nothing usable on either side the result is not null, and the next line
        // dereferences it.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Name, c.expectedName) << "built-in '" << c.builtInVersion << "', remote "
                                                << (c.remoteVersion ? c.remoteVersion : "(none)");
    }
}

TEST_F(RemoteConfigResolution, BuiltInWinningLogsNothing) {
    auto builtIn = BuiltIn("2.0.0.1");
    // Comparing shared pointers compares addresses, so this expects the very object passed in, not
    // an equal copy.
    EXPECT_EQ(Resolve(builtIn), builtIn);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(RemoteConfigResolution, RemoteReplacesBuiltInEntirelyAndKeepsItsVersion) {
    sdk.SetRemoteItem("SampleConfig", Item("3.0.0.0", R"({"Name": "remote"})"));
    auto result = Resolve(BuiltIn("2.0.0.1", "built-in", 42));
    // Count is absent from the remote JSON: the class default, not the built-in's 42.
    EXPECT_EQ(result->Name, "remote");
    EXPECT_EQ(result->Count, 7);
    EXPECT_EQ(result->Version, "3.0.0.0");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(RemoteConfigResolution, KeysMatchExactlyFirstThenIgnoringCase) {
    // Neither name nor COUNT matches a field exactly, so both are found by ignoring case. The key
    // that fits no field is skipped and does not spoil the rest.
    sdk.SetRemoteItem("SampleConfig", Item("3.0.0.0", R"({"name": "lower", "COUNT": 5, "Unknown": true})"));
    auto result = Resolve(BuiltIn("2.0.0.1"));
    EXPECT_EQ(result->Name, "lower");
    EXPECT_EQ(result->Count, 5);

    JsonRemoteConfig::ClearCache();
    // The exact key comes second in the text, so simply taking the first match that ignores case
    // would give "lower".
    sdk.SetRemoteItem("SampleConfig", Item("3.0.0.0", R"({"name": "lower", "Name": "exact"})"));
    EXPECT_EQ(Resolve(BuiltIn("2.0.0.1"))->Name, "exact");
}

TEST_F(RemoteConfigResolution, ItemMayCarryItsConfigurationAsAnObject) {
    // Here Json is a nested object, not a string holding JSON text as Item() writes it.
    sdk.SetRemoteItem("SampleConfig",
                      R"({"Version": "3.0.0.0", "Json": {"Name": "object form", "Count": 2}})");
    auto result = Resolve(BuiltIn("2.0.0.1"));
    EXPECT_EQ(result->Name, "object form");
    EXPECT_EQ(result->Count, 2);
}

TEST_F(RemoteConfigResolution, RemoteWithoutJsonUsesItsOwnFields) {
    // With no Json key, the fields next to Version on the item itself are read as the
    // configuration.
    sdk.SetRemoteItem("SampleConfig", R"({"Version": "3.0.0.0", "Name": "direct"})");
    EXPECT_EQ(Resolve(BuiltIn("2.0.0.1"))->Name, "direct");
}

TEST_F(RemoteConfigResolution, CacheKeepsTheFirstResolutionForTheRun) {
    sdk.SetRemoteItem("SampleConfig", Item("1.0.0.0", R"({"Name": "remote"})"));
    auto first = JsonRemoteConfig::GetItemOrDefault<SampleConfig>(BuiltIn("2.0.0.1", "first"), sdk);
    sdk.SetRemoteItem("SampleConfig", Item("9.0.0.0", R"({"Name": "later"})"));
    auto second = JsonRemoteConfig::GetItemOrDefault<SampleConfig>(BuiltIn("2.0.0.1", "second"), sdk);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Name, "first");
}

TEST_F(RemoteConfigResolution, UnreadableRemoteJsonLogsOnceAndKeepsTheBuiltIn) {
    const char* broken[] = {
        R"({"Name": "remote")",   // not JSON
        R"({"Count": "many"})",   // wrong type
        R"({"Count": 3.5})",      // not an integer
        R"(["Name", "remote"])",  // not an object
        "null",
    };
    for (const char* json : broken) {
        JsonRemoteConfig::ClearCache();
        log.Clear();
        sdk.SetRemoteItem("SampleConfig", Item("3.0.0.0", json));
        auto builtIn = BuiltIn("2.0.0.1");
        EXPECT_EQ(JsonRemoteConfig::GetItemOrDefault<SampleConfig>(builtIn, sdk), builtIn) << json;
        // Passes a different built-in object but expects the first one: the fallback is cached
        // too, which is why two calls leave a single error.
        EXPECT_EQ(JsonRemoteConfig::GetItemOrDefault<SampleConfig>(BuiltIn("2.0.0.1"), sdk), builtIn) << json;
        // Fatal on a mismatch, because the lines below read the first entry.
        ASSERT_EQ(log.entries().size(), 1u) << json;
        EXPECT_EQ(log.entries()[0].type, LogType::Error);
        EXPECT_NE(
            log.entries()[0].message.find("<b>SampleConfig</b> remote JSON could not be read; keeping the "
                                          "built-in configuration"),
            std::string::npos)
            << log.entries()[0].message;
    }
}

TEST_F(RemoteConfigResolution, UnreadableRemoteJsonWithoutUsableBuiltInKeepsTheItemsOwnFields) {
    // The inner text {oops cannot be parsed, and a built-in without a version does not qualify as
    // a fallback, so the Name beside Json on the item is what remains.
    sdk.SetRemoteItem("SampleConfig", R"({"Version": "3.0.0.0", "Name": "item field", "Json": "{oops"})");
    auto result = Resolve(BuiltIn(""));
    EXPECT_EQ(result->Name, "item field");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "keeping the remote item's own fields"));
}

TEST_F(RemoteConfigResolution, UnreadableRemoteItemIsIgnored) {
    // Here the item itself is unreadable, not just its Json. It then counts as absent, and the
    // built-in is returned unchanged.
    sdk.SetRemoteItem("SampleConfig", "{not json at all");
    auto builtIn = BuiltIn("2.0.0.1");
    EXPECT_EQ(Resolve(builtIn), builtIn);
    EXPECT_TRUE(log.Contains(LogType::Error, "<b>SampleConfig</b> remote item could not be read; ignored."));
}

TEST_F(RemoteConfigResolution, ValidationNamesTheConfigurationAndTheBadVersion) {
    sdk.SetRemoteItem("SampleConfig", Item("1.2.3", R"({"Name": "remote"})"));
    // The blank built-in version makes the remote the chosen one despite its three-part version,
    // so that version is the one validated. Only the log matters here, and the result is dropped.
    Resolve(BuiltIn(""));
    EXPECT_TRUE(
        log.Contains(LogType::Error,
                     "[RemoteConfigs] ERROR: <b>SampleConfig</b>.Version has invalid format: '1.2.3'. "
                     "Expected format: X.X.X.X (e.g., 4.1.2.3)"));

    // Drops the first message, so the check below can only match what the second resolution logs.
    log.Clear();
    sdk.Clear();
    // With no item and no usable built-in, a default instance results, and its missing version
    // triggers this message. It is logged as an error although its text says WARNING.
    Resolve(BuiltIn(""));
    EXPECT_TRUE(
        log.Contains(LogType::Error,
                     "[RemoteConfigs] WARNING: <b>SampleConfig</b> has neither Version nor MinVersion set! "
                     "This may cause unexpected behavior. Please set either Version or MinVersion "
                     "property."));
}
