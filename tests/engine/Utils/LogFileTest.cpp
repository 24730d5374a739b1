// The log file: one per run with the previous run's kept beside it, created afresh (never through
// a link), and skipped, without blocking, when something other than a file holds its name.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/Core/Debug.h"
#include "tests/engine/Utils/TempDir.h"

using namespace Engine;

namespace {

class LogFileTest : public ::testing::Test {
protected:
    void TearDown() override { Debug::SetLogFile(""); }
    std::filesystem::path log() const { return dir / "Player.log"; }
    std::filesystem::path previous() const { return dir / "Player-prev.log"; }

    /// One run: opens the log, writes a line, closes it.
    void Run(const std::string& line) {
        Debug::SetConsoleEnabled(false);
        Debug::SetLogFile(log().string());
        Debug::Log(line);
        Debug::SetLogFile("");
        Debug::SetConsoleEnabled(true);
    }

    TempDir dir;
};

}  // namespace

TEST_F(LogFileTest, EachRunStartsAFreshLogAndKeepsThePreviousOne) {
    Run("first run");
    Run("second run");
    Run("third run");
    EXPECT_EQ(TempDir::Read(log()), "third run\n");
    EXPECT_EQ(TempDir::Read(previous()), "second run\n");
}

TEST_F(LogFileTest, ALinkAtTheLogPathIsNotWrittenThrough) {
    TempDir::Write(dir / "victim.txt", "precious");
    std::filesystem::create_symlink(dir / "victim.txt", log());
    Run("a run");
    EXPECT_EQ(TempDir::Read(dir / "victim.txt"), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(log()));
    EXPECT_EQ(TempDir::Read(log()), "a run\n");
}

TEST_F(LogFileTest, AFifoAtTheLogPathIsSkippedWithoutBlocking) {
    ASSERT_EQ(::mkfifo(log().c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    Run("a run");  // would block for ever opening the FIFO
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    struct stat info {};
    ASSERT_EQ(::lstat(log().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(std::filesystem::exists(previous()));
}
