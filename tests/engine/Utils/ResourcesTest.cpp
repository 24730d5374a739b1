/*
 * Checks how resources are looked up by relative path across an ordered list of roots, and what is
 * logged on failure. The roots and the cache are reached through static calls, so the fixture
 * points the roots at test data before each test and resets them afterwards. Tests that need to
 * change files build a temporary root instead. Failures come back as an empty result, and the
 * captured log tells a missing file (warning) from a broken or refused one (error).
 */
#include <gtest/gtest.h>

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "tests/engine/Utils/TempDir.h"

using namespace Engine;

namespace {

const std::filesystem::path kData = std::filesystem::path(PLANE_GAME_TEST_DATA_DIR) / "Resources";

// The log member exists before SetUp runs and outlives TearDown, so it covers the whole test.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        Resources::SetRoots({kData / "Content", kData / "Generated"});
    }
    void TearDown() override {
        Resources::ResetRoots();
        Debug::SetConsoleEnabled(true);
    }
    LogCapture log;
};

}  // namespace

TEST_F(ResourcesTest, LoadsJsonByPathWithoutExtension) {
    auto json = Resources::Load("Configs/Economy");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["BasePrice"].get<int>(), 50);
    EXPECT_DOUBLE_EQ((*json)["Multiplier"].get<double>(), 1.15);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ResourcesTest, FirstRootWinsAndLaterRootsFillIn) {
    // Each file's "from" field names the root it was read from.
    EXPECT_EQ((*Resources::Load("Configs/Shadowed"))["from"], "content");
    EXPECT_EQ((*Resources::Load("Configs/OnlyGenerated"))["from"], "generated");
}

TEST_F(ResourcesTest, MissingResourceWarnsWithItsPath) {
    EXPECT_FALSE(Resources::Load("Configs/Nope").has_value());
    EXPECT_TRUE(log.Contains(LogType::Warning, "Configs/Nope.json"));
    EXPECT_FALSE(Resources::Exists("Configs/Nope"));
}

TEST_F(ResourcesTest, MalformedJsonIsAnErrorWithTheParserMessage) {
    EXPECT_FALSE(Resources::Load("Configs/Broken").has_value());
    // Stops the test here unless there is exactly one entry, which keeps the index below valid.
    ASSERT_EQ(log.entries().size(), 1u);
    const LogEntry& e = log.entries()[0];
    EXPECT_EQ(e.type, LogType::Error);
    EXPECT_NE(e.message.find("Configs/Broken.json"), std::string::npos);
    EXPECT_NE(e.message.find("parse error"), std::string::npos) << e.message;
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootsAreRefused) {
    // Secret.json sits next to the roots, reachable through ".." or its absolute path.
    const std::string absolute = (kData / "Secret").string();
    // "Configs/.." stays within the root yet is refused too, as are backslash and drive-letter
    // forms. The c_str() call keeps every list element a const char*, which the loop needs to
    // deduce the list type.
    for (std::string path : {"../Secret", "Configs/../../Secret", "..\\Secret", "Configs/..", "",
                             absolute.c_str(), "\\Secret", "C:/Secret"}) {
        SCOPED_TRACE(path);
        // Drops the previous path's entries, so the "refused" error must come from this one.
        log.Clear();
        EXPECT_FALSE(Resources::Load(path).has_value());
        EXPECT_FALSE(Resources::LoadText(path, ".json").has_value());
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_TRUE(log.Contains(LogType::Error, "refused"));
    }
    // Dots inside a name are fine.
    EXPECT_TRUE(Resources::IsSafeRelativePath("Configs/..Economy"));
    EXPECT_TRUE(Resources::IsSafeRelativePath("Configs/Economy.v2"));
}

TEST_F(ResourcesTest, ExtensionCannotRedirectThePath) {
    // The name alone is harmless, but joined with the extension it becomes
    // "Configs/../../Secret.json", so the check has to cover both parts.
    EXPECT_FALSE(Resources::LoadText("Configs", "/../../Secret.json").has_value());
    EXPECT_TRUE(log.Contains(LogType::Error, "refused"));
}

TEST_F(ResourcesTest, LoadsTextAssetsWithOrWithoutTheDot) {
    EXPECT_EQ(Resources::LoadText("Texts/Strings", ".csv"), "key,en\nhello,Hello\n");
    EXPECT_EQ(Resources::LoadText("Texts/Strings", "csv"), "key,en\nhello,Hello\n");
    EXPECT_TRUE(Resources::Exists("Texts/Strings", ".csv"));
    EXPECT_FALSE(Resources::LoadText("Texts/Strings", ".txt").has_value());
}

TEST_F(ResourcesTest, ADirectoryIsNotAResource) {
    // With an empty extension the path is the Configs folder itself, which exists but counts as
    // not found.
    EXPECT_FALSE(Resources::LoadText("Configs", "").has_value());
    EXPECT_TRUE(log.Contains(LogType::Warning, "not found"));
}

TEST_F(ResourcesTest, ParsedJsonIsCachedUntilCleared) {
    TempDir dir;
    TempDir::Write(dir / "Configs/Live.json", R"({"v": 1})");
    Resources::SetRoots({dir.path()});
    EXPECT_EQ((*Resources::Load("Configs/Live"))["v"], 1);

    TempDir::Write(dir / "Configs/Live.json", R"({"v": 2})");
    // The file now holds 2, but the parsed value from the first load is still served.
    EXPECT_EQ((*Resources::Load("Configs/Live"))["v"], 1);

    Resources::ClearCache();
    EXPECT_EQ((*Resources::Load("Configs/Live"))["v"], 2);
}

TEST_F(ResourcesTest, DefaultRootsAreTheBuildContentFolders) {
    Resources::ResetRoots();
    ASSERT_EQ(Resources::roots().size(), 2u);
    EXPECT_EQ(Resources::roots()[0], std::filesystem::path(PLANE_GAME_CONTENT_DIR));
    EXPECT_EQ(Resources::roots()[1], std::filesystem::path(PLANE_GAME_GENERATED_DIR));
}

TEST_F(ResourcesTest, ADeeplyNestedContentFileIsRefusedWithItsNameLogged) {
    TempDir root;
    // The brackets balance, so this is valid JSON and only its depth of 100,000 can be the reason
    // for refusal.
    TempDir::Write(root / "Configs" / "Deep.json", std::string(100'000, '[') + std::string(100'000, ']'));
    Resources::SetRoots({root.path()});
    EXPECT_FALSE(Resources::Load("Configs/Deep").has_value());
    EXPECT_TRUE(log.Contains(LogType::Error, "Configs/Deep.json"));
    EXPECT_TRUE(log.Contains(LogType::Error, "nested deeper"));
}
