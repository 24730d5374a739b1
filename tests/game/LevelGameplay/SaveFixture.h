/*
 * Runs the real save code against fixed answers for levels, upgrades and time, so results depend
 * only on what a test does. The constructor already goes through Reload, so a first start and a
 * later one take the same path. Level indices start at 0 while scene names start at 1.
 */
#pragma once
// A save game in a temporary folder over a world of two plain levels, for the level pieces that
// credit coins or keep ids; Reload reads the folder anew, as the next start would.

#include <memory>
#include <string>

#include "../../engine/Utils/TempDir.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"

namespace LevelGameplayTest {

class TwoLevelServices : public Game::Managers::IPersistentDataServices {
public:
    std::string activeScene = "Scenes/Level_1";

    int GetLevelCount(Game::Managers::PersistentDataLevelList list) const override {
        return list == Game::Managers::PersistentDataLevelList::Default ? 2 : 0;
    }
    std::string GetLevelScenePath(Game::Managers::PersistentDataLevelList, int index) const override {
        return "Scenes/Level_" + std::to_string(index + 1);
    }
    std::optional<Game::Managers::PersistentDataSkinSet> GetLevelSkinSet(int) const override {
        return std::nullopt;
    }
    // Any path but the second level's, even an unknown one, counts as level 0.
    int GetLevelIndexWithLevelScenePath(std::string_view path) const override {
        return path == "Scenes/Level_2" ? 1 : 0;
    }
    std::string GetActiveScenePath() const override { return activeScene; }
    int GetUpgradeTierForScene(Game::Managers::Upgrades::UpgradeType) const override { return 0; }
    Game::Managers::PersistentDataABValues GetABValues() const override { return {}; }
    Engine::DateTime Now() const override {
        return Engine::DateTime(638500000000000000LL, Engine::DateTimeKind::Local);
    }
    Engine::DateTime UtcNow() const override {
        return Engine::DateTime(638500000000000000LL, Engine::DateTimeKind::Utc);
    }
};

struct SaveGame {
    // Members are destroyed in reverse order, so the manager goes before the services and folder
    // it was given.
    TempDir dir;
    TwoLevelServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;

    SaveGame() { Reload(); }
    Game::Managers::PersistentDataManager& Reload() {
        // This frees the previous manager; references to it end here.
        manager = std::make_unique<Game::Managers::PersistentDataManager>(services, dir.path().string());
        manager->Initialize();
        return *manager;
    }
};

}  // namespace LevelGameplayTest
