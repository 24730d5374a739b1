// One full save and one load of a save record with 100 levels, against a bare write-and-rename
// of the same bytes (with and without the sync to disk that a save does). The in-memory encode
// and decode are timed apart to show what the format itself costs, and the decode of ever more
// key timers shows that a load grows linearly with the keys (10x the keys, about 10x the time).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "engine/Core/Debug.h"

using namespace Game::Managers;
using Engine::BigInteger;
using Engine::DateTime;
using Engine::DateTimeKind;

namespace {

// Sizes both the record's level list and the count BenchServices reports for the default list, so
// the manager is told of as many levels as the record holds.
constexpr int kLevels = 100;

// Stands in for the game behind the manager with constant answers, so what a save or load asks of
// it costs almost nothing and is the same on each run. Save and Load declare it before the
// manager, so it is destroyed after it.
class BenchServices : public IPersistentDataServices {
public:
    int GetLevelCount(PersistentDataLevelList list) const override {
        return list == PersistentDataLevelList::Default ? kLevels : 0;
    }
    std::string GetLevelScenePath(PersistentDataLevelList, int index) const override {
        return "Levels/Level_" + std::to_string(index);
    }
    std::optional<PersistentDataSkinSet> GetLevelSkinSet(int) const override { return std::nullopt; }
    int GetLevelIndexWithLevelScenePath(std::string_view) const override { return 0; }
    std::string GetActiveScenePath() const override { return "Levels/Level_0"; }
    int GetUpgradeTierForScene(Upgrades::UpgradeType) const override { return 0; }
    PersistentDataABValues GetABValues() const override { return {}; }
    // The clock stands still, and local and UTC time share one tick count, so no pass sees time go
    // by.
    DateTime Now() const override { return DateTime(638'000'000'000'000'000, DateTimeKind::Local); }
    DateTime UtcNow() const override { return DateTime(638'000'000'000'000'000, DateTimeKind::Utc); }
};

// A record as a player deep into the game has it: every level visited, collectibles, timers.
PersistentData Record() {
    PersistentData d;
    // Far above what 64 bits can hold (about 1.8e19), so the coins take the big-number path
    // through the format instead of fitting one machine word.
    d.coinsAmount = BigInteger::Pow(10, 30) + 12345;
    d.gemAmount = 250;
    d.planeTicketsAmount = 7;
    d.lastSetLanguage = "EN";
    for (int i = 0; i < kLevels; ++i) {
        PersistentData::LevelData level;
        level.currentBestDistance = 1000.0f + static_cast<float>(i);
        level.currentProgress = 0.5f;
        // The remainders vary the upgrade levels from entry to entry: level 10 gets slingshot 3,
        // engine 1 and rocket 0. The rocket value runs from -1 to 1, so negative numbers are
        // encoded too.
        level.slingshotLevel = i % 7;
        level.engineLevel = i % 9;
        level.rocketLevel = i % 3 - 1;
        level.attemptCount = i;
        // One group of four ids in each level, so the record carries 400 ids in nested lists.
        level.Collectibles.Groups.push_back(
            {Game::Features::Collectibles::CollectibleItemGroupIdEnum::Group1, {1, 2, 3, 4}});
        d.levelDatasList.push_back(level);
    }
    d.levelVIPDatasList.resize(5);
    for (int i = 0; i < 10; ++i) {
        d.timerKeyDict.emplace_back("timer" + std::to_string(i),
                                    DateTime(638'000'000'000'000'000, DateTimeKind::Local));
        d.timerPersistentDatasList.emplace_back("offer" + std::to_string(i));
    }
    d.skinsDataList.emplace_back("set", std::vector<std::pair<std::string, bool>>{{"a", true}, {"b", false}});
    return d;
}

// A working directory that lives as long as one benchmark. It is declared ahead of the manager, so
// the manager is gone before the directory is removed.
struct Folder {
    std::filesystem::path path;
    Folder() {
        // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
        // directory name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "plane_game_bench_XXXXXX").string();
        path = ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                    : std::filesystem::temp_directory_path();
    }
    ~Folder() {
        // The error_code overload keeps a failed removal from throwing, which in a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

void Save(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    Folder folder;
    BenchServices services;
    PersistentDataManager manager(services, folder.path.string());
    manager.Initialize();
    // Assigned after Initialize, so nothing that call sets up can replace the record being
    // measured.
    manager.persistentData() = Record();
    for (auto _ : state) benchmark::DoNotOptimize(manager.Save());
    // Read after the loop, when a save has created the file; this overload of file_size throws if
    // there is none.
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(manager.persistentDataPath()));
}

void Load(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    Folder folder;
    BenchServices services;
    PersistentDataManager manager(services, folder.path.string());
    manager.Initialize();
    manager.persistentData() = Record();
    // One untimed save puts the file in place for the loads below.
    manager.Save();
    for (auto _ : state) {
        manager.Load();
        benchmark::DoNotOptimize(manager.persistentData().levelDatasList.size());
    }
}

// The same bytes written to a temporary file and renamed into place, nothing else.
void BareWriteAndRename(benchmark::State& state) {
    bool sync = state.range(0) != 0;
    Folder folder;
    std::vector<uint8_t> bytes;
    // Encoded once before the loop, so the timed part is file work alone.
    PersistentDataSerializer::Serialize(Record(), bytes);
    std::string target = (folder.path / "PersistentData.data").string();
    // Kept beside the target, because rename cannot cross file systems.
    std::string temporary = target + ".tmp";
    for (auto _ : state) {
        // Each pass creates the file anew, since the previous rename took the temporary name away.
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        // Comes before the rename, so the bytes are on disk before the target name points to them.
        if (sync) ::fsync(fd);
        ::close(fd);
        ::rename(temporary.c_str(), target.c_str());
    }
    state.SetLabel(sync ? "with sync" : "without sync");
}

void Serialize(benchmark::State& state) {
    PersistentData record = Record();
    // Lives outside the loop, so creating and freeing the vector is not part of each pass.
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        PersistentDataSerializer::Serialize(record, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void Deserialize(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    PersistentDataSerializer::Serialize(Record(), bytes);
    // The result is a temporary, so destroying the decoded record is timed along with the decode.
    for (auto _ : state) benchmark::DoNotOptimize(PersistentDataSerializer::Deserialize(bytes));
}

// The stream of a save whose key-timer dictionary holds count keys.
std::vector<uint8_t> TimerKeySave(int64_t count) {
    PersistentData record;
    // The index makes each key distinct, so the dictionary really holds count entries; the rest of
    // the record stays at its defaults.
    for (int64_t i = 0; i < count; ++i)
        record.timerKeyDict.emplace_back("timer-key-" + std::to_string(i),
                                         DateTime(638'000'000'000'000'000, DateTimeKind::Local));
    std::vector<uint8_t> bytes;
    PersistentDataSerializer::Serialize(record, bytes);
    return bytes;
}

void DeserializeTimerKeys(benchmark::State& state) {
    const std::vector<uint8_t> bytes = TimerKeySave(state.range(0));
    for (auto _ : state) {
        PersistentDataReadResult read = PersistentDataSerializer::Deserialize(bytes);
        // A refused stream would end early and look fast, so it is reported as an error instead of
        // a time.
        if (!read.data) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
    state.SetComplexityN(state.range(0));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// The flood of keys a damaged or hostile file may hold is refused by the record limit, quickly.
void RefuseTimerKeyFlood(benchmark::State& state) {
    const std::vector<uint8_t> bytes = TimerKeySave(480'000);
    for (auto _ : state) {
        PersistentDataReadResult read = PersistentDataSerializer::Deserialize(bytes);
        // The check is the reverse of the one in DeserializeTimerKeys: here a decoded record is
        // the failure.
        if (read.data) state.SkipWithError("a flood of 480,000 keys was accepted");
        benchmark::DoNotOptimize(read);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

}  // namespace

// Runs with 1,000, 10,000 and 100,000 keys and fits the times to a straight line.
BENCHMARK(DeserializeTimerKeys)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(RefuseTimerKeyFlood)->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(Load)->Unit(benchmark::kMicrosecond);
// Argument 1 syncs to disk and 0 does not; the gap between the two is the cost of the sync.
BENCHMARK(BareWriteAndRename)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(Serialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(Deserialize)->Unit(benchmark::kMicrosecond);
