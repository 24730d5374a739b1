// The game executable started on a data folder holding hostile or broken files: it starts, plays
// and exits normally, says in its log what it set aside, and never blocks or loses a save.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "app/Support/GameProcess.h"
#include "engine/Serialization/NrbfTestBytes.h"
#include "engine/Utils/TempDir.h"

using Game::Managers::PersistentData;
using Game::Managers::PersistentDataSerializer;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ itself, while Clang answers through __has_feature. The nested
// #if is needed because a compiler without __has_feature could not parse the call, even behind a
// defined() check on the same line.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

using AppTest::GameRun;

// Starts the game with args, optionally under an address-space limit, and waits at most
// timeoutSeconds for it (then kills it).
GameRun StartGame(const std::vector<std::string>& args, double timeoutSeconds = 120.0,
                  rlim_t addressSpace = 0) {
    return AppTest::RunGame(args, timeoutSeconds, addressSpace);
}

// EXPECT rather than ASSERT, since a fatal assertion cannot return from a function with a result:
// on failure the test is marked failed but goes on with whatever bytes were written.
std::string SaveOf(const PersistentData& record) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(PersistentDataSerializer::Serialize(record, bytes));
    return std::string(bytes.begin(), bytes.end());
}

// 1.1 MB: one string of 1 MB and 20,000 references to it.
std::string ReferenceBomb() {
    // The string itself fills the first of the 20,000 elements, so the loop starts at 1 and adds
    // 19,999 references of 5 bytes each, about 100 KB. A reader that copied the string for each
    // reference would need about 20 GB.
    NrbfTest::Bytes b;
    b.header(1).u8(16).i32(1).i32(20'000).u8(6).i32(2).str(std::string(size_t{1} << 20, 'x'));
    for (int i = 1; i < 20'000; ++i) b.u8(9).i32(2);
    b.end();
    return std::string(b.data.begin(), b.data.end());
}

// GoogleTest builds a new fixture for each test, so files planted or logs written by one test are
// not seen by the next.
class GameRunTest : public ::testing::Test {
protected:
    std::filesystem::path Save() const { return data / "PersistentData.data"; }
    std::string Log() const { return TempDir::Read(data / "Player.log"); }
    std::vector<std::string> Headless(double seconds) const {
        return {"--headless", "--seconds", std::to_string(seconds), "--data-dir", data.path().string()};
    }
    TempDir data;
};

}  // namespace

TEST_F(GameRunTest, DeeplyNestedRemoteConfigurationStartsTheGameAndIsNamedInTheLog) {
    const std::filesystem::path remote = data / "remote_config.json";
    // The brackets balance, so the text is well-formed JSON and only its depth of 100,000 arrays
    // can be the reason for refusing it.
    TempDir::Write(remote, R"({"remoteItems": {"EconomyConfig": )" + std::string(100'000, '[') +
                               std::string(100'000, ']') + "}}");
    GameRun run = StartGame(Headless(2));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(Log().find(remote.string()), std::string::npos) << Log();
    EXPECT_NE(Log().find("nested deeper"), std::string::npos);
}

TEST_F(GameRunTest, AReferenceBombSaveIsRefusedWithinAMemoryBoundAndSetAside) {
    if (kSanitized) GTEST_SKIP() << "the sanitizer reserves more address space than the bound allows";
    const std::string bomb = ReferenceBomb();
    TempDir::Write(Save(), bomb);
    // 768 << 20 is 805,306,368 bytes: ample beside a 1.1 MB file, yet far below what the expanded
    // references would take.
    GameRun run = StartGame(Headless(2), 120.0, rlim_t{768} << 20);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Comparing inside EXPECT_TRUE keeps a failure from printing both strings of over a megabyte.
    EXPECT_TRUE(TempDir::Read(data / "PersistentData.data.corrupt-1") == bomb);
    EXPECT_NE(Log().find("decodes to more than its size allows"), std::string::npos) << Log();
    // A fresh start was saved in its place.
    const std::string fresh = TempDir::Read(Save());
    EXPECT_TRUE(PersistentDataSerializer::Deserialize(
                    std::span(reinterpret_cast<const uint8_t*>(fresh.data()), fresh.size()))
                    .data.has_value());
}

TEST_F(GameRunTest, AFloodOfTimerKeysIsRefusedByALimitAndSetAside) {
    PersistentData flood;
    // Each key is distinct and the game's own serializer writes the save, so the file is well
    // formed and only the number of its records stands out.
    for (int i = 0; i < 480'000; ++i)
        flood.timerKeyDict.emplace_back("timer-key-" + std::to_string(i),
                                        Engine::DateTime(1, Engine::DateTimeKind::Local));
    const std::string bytes = SaveOf(flood);
    TempDir::Write(Save(), bytes);
    GameRun run = StartGame(Headless(1));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(Log().find("more records than the limit"), std::string::npos) << Log();
    EXPECT_EQ(std::filesystem::file_size(data / "PersistentData.data.corrupt-1"), bytes.size());
}

TEST_F(GameRunTest, FifosInTheDataFolderDoNotHoldTheStart) {
    // A plain open of a FIFO for reading waits until someone opens it for writing, which nobody
    // does here, so one blocking open would hold the game until the 60 second timeout.
    for (const char* name :
         {"PersistentData.data", "Player.log", "remote_config.json", "PersistentData.data.tmp", "prefs.json"})
        ASSERT_EQ(::mkfifo((data / name).c_str(), 0644), 0) << name;
    GameRun run = StartGame(Headless(2), 60.0);
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Player.log is itself a FIFO in this test, so the messages are looked for in the captured
    // output; reading it through Log() could block the test.
    EXPECT_NE(run.output.find("Player.log"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("not a regular file"), std::string::npos) << run.output;
    struct stat info {};
    // lstat looks at the path without opening it, so this check cannot block on the FIFO.
    ASSERT_EQ(::lstat(Save().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the save path is left as it is";
}

TEST_F(GameRunTest, FrameCountsThatDoNotFitAreRefusedWithExitTwo) {
    // Both values are valid finite doubles; it is the frame count that overflows. At 60 frames a
    // second 1e99 seconds is 6e99 frames, while a 64-bit integer ends near 9.2e18. The arguments
    // are written out because Headless() formats with std::to_string, whose six decimals would
    // turn 1e-300 into zero.
    for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--seconds", "1e99"},
                                          std::vector<std::string>{"--headless", "--frame-step", "1e-300"}}) {
        args.push_back("--data-dir");
        args.push_back(data.path().string());
        // If such a count were accepted, the run could go on without end, so the timeout also
        // bounds the failing case.
        GameRun run = StartGame(args, 30.0);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("frames"), std::string::npos) << run.output;
    }
}
