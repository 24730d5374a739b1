#pragma once
// A save-game manager over a temporary data folder and fake services: three regular levels, two
// VIP levels and one live-event level, a wall clock that only moves when told (local time two
// hours ahead of UTC), and helpers that tell whether the file on disk holds the record in memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "../../engine/Utils/TempDir.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"

namespace PersistentDataTest {

using namespace Game::Managers;
using Engine::BigInteger;
using Engine::DateTime;
using Engine::DateTimeKind;
using Upgrades::UpgradeType;

class FakeServices : public IPersistentDataServices {
public:
    std::vector<std::string> regular = {"Levels/Level_1", "Levels/Level_2", "Levels/Level_3"};
    std::vector<std::string> vip = {"Levels/VIP_1", "Levels/Shared"};
    std::vector<std::string> events = {"Levels/Event_1"};
    std::vector<std::optional<PersistentDataSkinSet>> skins;
    std::string activeScene = "Levels/Level_1";
    std::function<int(UpgradeType)> tier = [](UpgradeType) { return 0; };
    PersistentDataABValues ab;
    DateTime utc = DateTime::FromCalendar(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    int64_t localOffsetSeconds = 7200;

    void Advance(double seconds) { utc = utc.AddSeconds(seconds); }

    int GetLevelCount(PersistentDataLevelList list) const override {
        return static_cast<int>(List(list).size());
    }
    std::string GetLevelScenePath(PersistentDataLevelList list, int index) const override {
        return List(list).at(static_cast<size_t>(index));
    }
    std::optional<PersistentDataSkinSet> GetLevelSkinSet(int index) const override {
        return static_cast<size_t>(index) < skins.size() ? skins[static_cast<size_t>(index)] : std::nullopt;
    }
    int GetLevelIndexWithLevelScenePath(std::string_view path) const override {
        for (const auto* list : {&vip, &events, &regular}) {
            for (size_t i = 0; i < list->size(); ++i) {
                if (Lower((*list)[i]) == Lower(path)) return static_cast<int>(i);
            }
        }
        return 0;
    }
    std::string GetActiveScenePath() const override { return activeScene; }
    int GetUpgradeTierForScene(UpgradeType type) const override { return tier(type); }
    PersistentDataABValues GetABValues() const override { return ab; }
    DateTime Now() const override {
        return DateTime(utc.Ticks() + localOffsetSeconds * DateTime::TicksPerSecond, DateTimeKind::Local);
    }
    DateTime UtcNow() const override { return utc; }

private:
    const std::vector<std::string>& List(PersistentDataLevelList list) const {
        return list == PersistentDataLevelList::VIP
                   ? vip
                   : (list == PersistentDataLevelList::Event ? events : regular);
    }
    static std::string Lower(std::string_view text) {
        std::string out(text);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }
};

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerPrefs::Reset(); }
    void TearDown() override { Engine::Debug::SetConsoleEnabled(true); }

    std::filesystem::path SavePath() const { return dir / PersistentDataManager::FileName; }

    /// A manager over the folder, initialised.
    PersistentDataManager& Start() {
        manager.reset();
        manager = std::make_unique<PersistentDataManager>(services, dir.path().string());
        manager->Initialize();
        return *manager;
    }

    /// Writes record as the save file, as an earlier run would have left it.
    void WriteSave(const PersistentData& record) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(PersistentDataSerializer::Serialize(record, bytes));
        TempDir::Write(SavePath(), std::string(bytes.begin(), bytes.end()));
    }

    std::string FileBytes() const { return TempDir::Read(SavePath()); }

    /// The record the save file holds.
    PersistentData FileRecord() const {
        std::string bytes = FileBytes();
        PersistentDataReadResult read = PersistentDataSerializer::Deserialize(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(read.data.has_value()) << read.error;
        return read.data.value_or(PersistentData());
    }

    /// True when the file holds exactly the record in memory (the last change was saved).
    bool FileIsCurrent() const { return FileRecord() == manager->persistentData(); }

    TempDir dir;
    FakeServices services;
    std::unique_ptr<PersistentDataManager> manager;
};

}  // namespace PersistentDataTest
