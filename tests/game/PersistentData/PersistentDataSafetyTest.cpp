// A save that could not be read is never written over, damaged files are kept in numbered copies
// that never replace one another, and the temporary file cannot be turned against another file.

#include <sys/stat.h>
#include <unistd.h>

#include <new>

#include "Game/Managers/PersistentData/PersistentDataStreamFormat.h"
#include "PersistentDataManagerFixture.h"
#include "PersistentDataSamples.h"
#include "engine/Serialization/NrbfWriter.h"

namespace PersistentDataTest {

namespace {

class SafetyTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        Engine::Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        PersistentDataFile::SetReadFunction({});
        ManagerTest::TearDown();
    }

    /// A player's save with real progress, on disk.
    std::string WriteProgress() {
        PersistentData saved = PersistentDataSamples::FullyPopulated();
        saved.coinsAmount = 123'456'789;
        WriteSave(saved);
        return FileBytes();
    }

    /// Plays on after start-up: every kind of change that saves.
    void PlayOn() {
        manager->AddCoinsAmount(50, true);
        manager->AddGems(3);
        manager->SetAudioOn(!manager->AudioOn());
        manager->Save();
        manager->SaveIfAllowed();
    }

    int Count(const Engine::LogCapture& log, const std::string& text) const {
        int n = 0;
        for (const auto& e : log.entries()) n += e.message.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(SafetyTest, AFailedReadLeavesTheSaveUntouchedForTheWholeRun) {
    struct Case {
        const char* what;
        PersistentDataFile::ReadFunction read;
    };
    const Case cases[] = {
        {"allocation failure while reading",
         [](const std::string&, std::vector<uint8_t>&, std::string*) -> PersistentDataFile::ReadStatus {
             throw std::bad_alloc();
         }},
        {"I/O error",
         [](const std::string&, std::vector<uint8_t>&, std::string* error) {
             *error = "cannot read: Input/output error";
             return PersistentDataFile::ReadStatus::Failed;
         }},
        {"too many open files",
         [](const std::string&, std::vector<uint8_t>&, std::string* error) {
             *error = "cannot open: Too many open files";
             return PersistentDataFile::ReadStatus::Failed;
         }},
    };
    for (const Case& c : cases) {
        const std::string before = WriteProgress();
        PersistentDataFile::SetReadFunction(c.read);
        Engine::LogCapture log;
        Start();
        PlayOn();
        EXPECT_TRUE(FileBytes() == before) << c.what;
        EXPECT_FALSE(manager->CanSave()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".corrupt-1")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".tmp")) << c.what;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, SavePath().string())) << c.what;
        EXPECT_EQ(Count(log, "not saving"), 1) << c.what;
        // The run still has its level records to play on.
        EXPECT_EQ(manager->persistentData().levelDatasList.size(), 3u) << c.what;
        // Once reading works again, the progress is all there.
        PersistentDataFile::SetReadFunction({});
        Start();
        EXPECT_EQ(manager->GetCoinsAmount(), 123'456'789) << c.what;
        EXPECT_TRUE(manager->CanSave()) << c.what;
    }
}

TEST_F(SafetyTest, ANonRegularFileAtTheSavePathIsLeftAloneWithoutBlocking) {
    ASSERT_EQ(::mkfifo(SavePath().c_str(), 0644), 0);
    Engine::LogCapture log;
    Start();  // would block for ever opening the FIFO for reading
    PlayOn();
    struct stat info {};
    ASSERT_EQ(::lstat(SavePath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "not a regular file"));
}

TEST_F(SafetyTest, TwoDamagedSavesInARowLeaveTwoNumberedCopies) {
    // A copy left by someone else under the first number is not replaced either.
    TempDir::Write(SavePath().string() + ".corrupt-1", "older copy");
    TempDir::Write(SavePath(), "first damaged save");
    Start();
    manager->AddCoinsAmount(5, true);
    TempDir::Write(SavePath(), "second damaged save");
    Start();
    EXPECT_EQ(TempDir::Read(SavePath().string() + ".corrupt-1"), "older copy");
    EXPECT_EQ(TempDir::Read(SavePath().string() + ".corrupt-2"), "first damaged save");
    EXPECT_EQ(TempDir::Read(SavePath().string() + ".corrupt-3"), "second damaged save");
    EXPECT_TRUE(FileIsCurrent());
}

TEST_F(SafetyTest, ADamagedMemberNameLeavesTheOriginalFileKeptAside) {
    std::string bytes = WriteProgress();
    // One flipped bit in a member name: the reader no longer knows "coinsAmount".
    size_t at = bytes.find("coinsAmount");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    TempDir::Write(SavePath(), bytes);
    Engine::LogCapture log;
    Start();
    EXPECT_TRUE(TempDir::Read(SavePath().string() + ".corrupt-1") == bytes);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, ".corrupt-1"));
    // The rest of the progress loaded and is saved as usual.
    EXPECT_EQ(manager->CurrentLevelCounter(), 17);
    EXPECT_TRUE(FileIsCurrent());
    // A clean file from this version is not copied again at the next start.
    Start();
    EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".corrupt-2"));
}

TEST_F(SafetyTest, AnOlderFileWithoutTheMembersAddedLaterIsNotCopied) {
    // fillTicketsSpeed, ticketsCapacityFactor, the timers and the event came later: their absence
    // is the normal shape of an older save, not damage.
    Engine::NrbfGraph graph;
    PersistentDataStreamFormat::Builder builder(graph);
    graph.root = std::get<Engine::NrbfObjectRef>(builder.Record(PersistentDataSamples::FullyPopulated()));
    Engine::NrbfObject& root = graph[graph.root];
    Engine::NrbfClassInfo older = *root.classInfo;
    std::vector<Engine::NrbfValue> values;
    Engine::NrbfClassInfo kept{older.name, older.libraryName, {}, {}};
    for (size_t i = 0; i < older.memberNames.size(); ++i) {
        const std::string& name = older.memberNames[i];
        if (name == "timerKeyDict" || name == "timerPersistentDatasList" || name == "eventData" ||
            name.find("fillTicketsSpeed") != std::string::npos ||
            name.find("ticketsCapacityFactor") != std::string::npos)
            continue;
        kept.memberNames.push_back(name);
        kept.memberTypes.push_back(older.memberTypes[i]);
        values.push_back(root.values[i]);
    }
    ASSERT_EQ(kept.memberNames.size(), older.memberNames.size() - 5);
    root.classInfo = graph.AddClassInfo(std::move(kept));
    root.values = std::move(values);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Engine::NrbfWriter::Write(graph, bytes, &error)) << error;
    TempDir::Write(SavePath(), std::string(bytes.begin(), bytes.end()));
    Start();
    EXPECT_EQ(manager->CurrentLevelCounter(), 17);
    EXPECT_EQ(manager->FillTicketsSpeed(), 1.0f);
    EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".corrupt-1"));
}

TEST_F(SafetyTest, ALinkPlantedAtTheTemporaryPathIsNotFollowed) {
    Start();
    const std::filesystem::path victim = dir / "victim.txt";
    TempDir::Write(victim, "precious");
    std::filesystem::create_symlink(victim, SavePath().string() + ".tmp");
    manager->AddCoinsAmount(7, true);
    EXPECT_EQ(TempDir::Read(victim), "precious");
    EXPECT_EQ(FileRecord().coinsAmount, 7);
    EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".tmp"));
}

}  // namespace PersistentDataTest

namespace PersistentDataTest {

TEST_F(ManagerTest, ANegativeStartingGemAmountStartsANewPlayerAtZero) {
    Engine::Debug::SetConsoleEnabled(false);
    services.ab.gemConfig = PersistentDataABValues::Gems{true, -1000};
    Engine::LogCapture log;
    Start();
    EXPECT_EQ(manager->GemAmount(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "gemsAmount -1000"));
    EXPECT_EQ(FileRecord().gemAmount, 0);
}

}  // namespace PersistentDataTest
