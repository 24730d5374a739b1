// The built-in universes and levels, and how the catalogue copes with data that does not fit.

#include <gtest/gtest.h>

#include <set>

#include "Game/Content/Boot/ProgressionManagersBuilder.h"
#include "Game/Content/Levels/LevelCatalog.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Resources.h"
#include "engine/Core/SceneManager.h"
#include "platform/AssetDelivery/LocalAssetDelivery.h"

namespace {

using Game::Content::Levels::LevelCatalog;

TEST(LevelCatalogTest, TheBuiltInUniversesHoldSixLevelsOfDistinctThemes) {
    // The frame loop is reset before the catalogue loads and again after the last check, so this
    // test neither inherits frame state nor leaves any behind.
    Engine::FrameLoop::Reset();
    LevelCatalog catalog = LevelCatalog::Load();
    ASSERT_GE(catalog.universes.size(), 2u);
    std::set<std::string> packs;
    for (const auto& universe : catalog.universes) {
        ASSERT_EQ(universe->levelDatasList.size(), 6u);
        // With exactly six levels asserted above, a set that also ends at six proves that no theme
        // repeats; a shared theme would leave it at five or fewer.
        std::set<int> themes;
        for (const auto& level : universe->levelDatasList) {
            themes.insert(static_cast<int>(level->levelTheme));
            EXPECT_FALSE(level->scenePath.empty());
            auto tiers = level->GetEngineTierUpgradeDatasList();
            ASSERT_GE(tiers.size(), 2u) << level->levelName;
            for (const auto& tier : tiers) EXPECT_FALSE(tier.planeTemplate.empty()) << level->levelName;
            // A level may name no bundle, and then there is no pack folder to look for. The set
            // keeps a pack shared by several levels from being checked twice.
            if (!level->assetBundleName.empty()) packs.insert(level->assetBundleName);
        }
        EXPECT_EQ(themes.size(), 6u) << "every level of a universe has a theme of its own";
    }
    // Registration has to come before the IsRegistered checks below, which ask the scene manager
    // about each level's scene path.
    Game::Content::Boot::ProgressionManagersBuilder::RegisterScenes();
    for (const auto& level : catalog.allLevels)
        EXPECT_TRUE(Engine::SceneManager::IsRegistered(level->scenePath));
    EXPECT_TRUE(Engine::SceneManager::IsRegistered("BridgeScene"));
    for (const std::string& pack : packs)
        EXPECT_TRUE(std::filesystem::is_directory(
            Platform::AssetDelivery::LocalAssetDelivery::DefaultPacksFolder() / pack))
            << "every content bundle named by a level is a built-in pack: " << pack;
    Engine::FrameLoop::Reset();
}

TEST(LevelCatalogTest, BadEntriesAreLoggedAndSkipped) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::LogCapture log;
    // Four entries leave two levels: Scenes/A is claimed by both A and B but kept once, C is
    // dropped because its tier list is a string, and D stays.
    auto levels = nlohmann::ordered_json::parse(R"({"levels": [
        {"levelName": "A", "scenePath": "Scenes/A", "levelTheme": "City"},
        {"levelName": "B", "scenePath": "Scenes/A"},
        {"levelName": "C", "scenePath": "Scenes/C", "engineTierUpgradeDatasList": "not a list"},
        {"levelName": "D", "scenePath": "Scenes/D", "levelTheme": "Sea"}]})");
    // Of the four names in the universe, only Scenes/Nowhere matches no level. It is left out
    // without disturbing the rest, so the list becomes A, D, A: three entries in file order, with
    // the repeat kept.
    auto universes = nlohmann::ordered_json::parse(R"({"universes": [
        {"levels": ["Scenes/A", "Scenes/Nowhere", "Scenes/D", "Scenes/A"]}], "vipLevels": ["Scenes/D"]})");
    LevelCatalog catalog = LevelCatalog::FromJson(levels, universes);
    ASSERT_EQ(catalog.allLevels.size(), 2u);
    ASSERT_EQ(catalog.universes.size(), 1u);
    const auto& list = catalog.universes[0]->levelDatasList;
    // This must stop the test when it fails, because list[2] is read next.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], list[2]) << "a level listed twice is the same level";
    EXPECT_EQ(catalog.vipLevels.size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "names \"Scenes/Nowhere\", which is no level"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "has no scene path of its own"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "level skipped"));
    Engine::Debug::SetConsoleEnabled(true);
}

// The catalogue is read once, but each caller gets levels of its own (the scene flow marks them at
// run time), with the universes naming the caller's levels; new content roots are read again.
TEST(LevelCatalogTest, EveryLoadHandsOutLevelsOfItsOwn) {
    Engine::FrameLoop::Reset();
    LevelCatalog first = LevelCatalog::Load();
    LevelCatalog second = LevelCatalog::Load();
    ASSERT_FALSE(first.allLevels.empty());
    ASSERT_FALSE(first.universes.empty());
    // Marking a level in one catalogue must not show in a catalogue loaded earlier, nor in one
    // loaded afterwards, which would happen if the mark reached the kept data.
    first.allLevels[0]->isEventLevelData = true;
    EXPECT_FALSE(second.allLevels[0]->isEventLevelData);
    EXPECT_FALSE(LevelCatalog::Load().allLevels[0]->isEventLevelData);
    const auto& inUniverse = first.universes[0]->levelDatasList.front();
    EXPECT_EQ(inUniverse, first.Find(inUniverse->scenePath)) << "the universe names the copy's level";
    // The same scene path in the other catalogue leads to a different object, so sharing is ruled
    // out for levels reached through a universe too.
    EXPECT_NE(inUniverse, second.Find(inUniverse->scenePath));

    Engine::Debug::SetConsoleEnabled(false);
    // The roots are shared by the whole process, so they are reset below before the last load,
    // which must find as many levels as the first one did.
    Engine::Resources::SetRoots({std::filesystem::temp_directory_path() / "no-such-content-root"});
    EXPECT_TRUE(LevelCatalog::Load().allLevels.empty()) << "other roots, read again";
    Engine::Resources::ResetRoots();
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_EQ(LevelCatalog::Load().allLevels.size(), first.allLevels.size());
}

}  // namespace
