#pragma once
// Shared fixture of the live-operations tests: a clean engine, preferences in memory, default A/B
// records, and the clock at a fixed local date in a zone one hour ahead of UTC.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "platform/Browser/UrlOpener.h"
#include "platform/Notifications/LocalNotifications.h"

namespace LiveOpsTest {

inline Engine::DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return Engine::DateTime::FromCalendar(y, mo, d, h, mi, s, Engine::DateTimeKind::Local);
}
inline Engine::DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return Engine::DateTime::FromCalendar(y, mo, d, h, mi, s, Engine::DateTimeKind::Utc);
}

/// The save game's view of the running game: no levels, the A/B records and the clock service.
class ClockServices : public Game::Managers::IPersistentDataServices {
public:
    std::string activeScene = "Scenes/Levels/Level_1";
    int GetLevelCount(Game::Managers::PersistentDataLevelList) const override { return 0; }
    std::string GetLevelScenePath(Game::Managers::PersistentDataLevelList, int) const override { return {}; }
    std::optional<Game::Managers::PersistentDataSkinSet> GetLevelSkinSet(int) const override {
        return std::nullopt;
    }
    int GetLevelIndexWithLevelScenePath(std::string_view) const override { return 0; }
    std::string GetActiveScenePath() const override { return activeScene; }
    int GetUpgradeTierForScene(Game::Managers::Upgrades::UpgradeType) const override { return 0; }
    Game::Managers::PersistentDataABValues GetABValues() const override {
        return Game::Managers::PersistentDataABValues::FromABConfigsHandler();
    }
    Engine::DateTime Now() const override { return Engine::Clock::Now(); }
    Engine::DateTime UtcNow() const override { return Engine::Clock::UtcNow(); }
};

class LiveOpsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        Engine::Clock::SetLocalOffset(3600);
        Engine::Clock::SetLocal(Local(2027, 3, 1, 10));
    }
    void TearDown() override {
        Clean();
        save.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    /// A save game in a folder of its own, loaded (a new player's record).
    Game::Managers::PersistentDataManager& Save() {
        if (!save) {
            folder = std::filesystem::temp_directory_path() /
                     ("plane-game-liveops-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            save = std::make_unique<Game::Managers::PersistentDataManager>(services, folder.string());
            save->Initialize();
        }
        return *save;
    }
    /// The record as the file holds it (a second manager reads it).
    Game::Managers::PersistentData FileRecord() {
        Game::Managers::PersistentDataManager reader(services, folder.string());
        reader.Load();
        return reader.persistentData();
    }
    ClockServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> save;
    std::filesystem::path folder;
    static void Tick(int n = 1, double dt = 0.02) {
        for (int i = 0; i < n; ++i) Engine::FrameLoop::Tick(dt);
    }

private:
    static void Clean() {
        Engine::FrameLoop::Reset();
        Engine::PlayerPrefs::Reset();
        Game::Core::Config::ABConfigsHandler::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        Platform::Notifications::LocalNotifications::Reset();
        Platform::Browser::UrlOpener::Reset();
        Engine::Debug::SetConsoleEnabled(false);
    }
};

}  // namespace LiveOpsTest
