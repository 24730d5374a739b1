/*
 * Checks the typed preference store and its JSON file, mainly that saved values survive kills,
 * failures and damage. The store is static and shared, so each test starts and ends with Reset and
 * works in its own temporary folder. Open binds the store to a file and loads it, setters change
 * memory and mark it unsaved, and Save or Flush writes a temporary file that then replaces the
 * real one. Most tests put the disk into some state, open or save, and then look at the values,
 * the files and the captured log.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "tests/engine/Utils/TempDir.h"

using namespace Engine;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        // The store is global, so this drops whatever a previous test left in it or had open.
        PlayerPrefs::Reset();
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        Debug::SetConsoleEnabled(true);
    }

    std::filesystem::path file() const { return dir / "prefs.json"; }
    // Where a save puts its data before the rename. It must match the name PlayerPrefs uses, or
    // the tests of leftovers and planted links would miss their target.
    std::filesystem::path temp() const { return dir / "prefs.json.tmp"; }

    // A complete file holding only BootCount = bootCount.
    static std::string FileWithBootCount(int bootCount) {
        return R"({"version": 1, "int": {"BootCount": )" + std::to_string(bootCount) + "}}";
    }

    TempDir dir;
    // Collects messages while the console is muted, so that expected errors can be checked without
    // filling the test output.
    LogCapture log;
};

}  // namespace

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypeAndOtherTypesReadAsTheDefault) {
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "text");

    EXPECT_EQ(PlayerPrefs::GetInt("i"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "text");

    // No conversion between types: an int read as a float gives the caller's default and not 7.0.
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 1), 1);

    // Setting another type replaces the key.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    // An empty string is a value like others, so the key exists.
    PlayerPrefs::SetString("b", "");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, InMemoryWithoutOpen) {
    PlayerPrefs::SetInt("a", 1);
    // With no file opened, saving succeeds, clears the unsaved mark and touches no disk.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(PlayerPrefsTest, RoundTripsThroughTheFileWithTypesAndEdgeValues) {
    PlayerPrefs::Open(file());
    PlayerPrefs::SetInt("BootCount", 3);
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetFloat("whole", 2.0f);  // must come back as a float, not an int
    PlayerPrefs::SetFloat("tiny", 1e-38f);
    // JSON has no way to write infinity or NaN as numbers, so the store must encode them itself to
    // get them back.
    PlayerPrefs::SetFloat("inf", INFINITY);
    PlayerPrefs::SetFloat("nan", NAN);
    PlayerPrefs::SetString("text", "caf\xc3\xa9 \"quoted\"\n");
    // A lone 0xff byte is not valid UTF-8, which JSON text requires. The save must still succeed
    // and keep the key; the text itself may change, so just the key is checked.
    PlayerPrefs::SetString("bad utf8", "\xff");
    ASSERT_TRUE(PlayerPrefs::Save());

    // Forgets the values in memory, so what is read next can only come from the file.
    PlayerPrefs::Reset();
    PlayerPrefs::Open(file());
    EXPECT_EQ(PlayerPrefs::GetInt("BootCount"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole", -1.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-38f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), INFINITY);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetString("text"), "caf\xc3\xa9 \"quoted\"\n");
    EXPECT_TRUE(PlayerPrefs::HasKey("bad utf8"));
    EXPECT_FALSE(log.Contains(LogType::Error, ""));
}

TEST_F(PlayerPrefsTest, SaveCreatesTheDataFolder) {
    // Neither folder exists yet; the save has to create the whole chain.
    PlayerPrefs::Open(dir / "nested/data/prefs.json");
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::exists(dir / "nested/data/prefs.json"));
}

TEST_F(PlayerPrefsTest, FlushWritesOnlyUnsavedChanges) {
    PlayerPrefs::Open(file());
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(std::filesystem::exists(file()));  // nothing changed, nothing written

    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(std::filesystem::exists(file()));

    PlayerPrefs::SetInt("a", 1);  // same value: still clean
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(PlayerPrefsTest, OpeningAnotherFileFlushesTheFirst) {
    PlayerPrefs::Open(file());
    PlayerPrefs::SetInt("a", 5);
    // Switching files writes the pending change to the first one, and the values of one file do
    // not leak into the other.
    PlayerPrefs::Open(dir / "other.json");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::Open(file());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
}

TEST_F(PlayerPrefsTest, SaveReplacesTheFileInsteadOfRewritingIt) {
    TempDir::Write(file(), FileWithBootCount(1));
    // A hard link keeps the old inode: writing in place would change what it shows.
    std::filesystem::create_hard_link(file(), dir / "old-inode");
    PlayerPrefs::Open(file());
    PlayerPrefs::SetInt("BootCount", 2);
    ASSERT_TRUE(PlayerPrefs::Save());

    // The old inode still shows 1, so the save put a new file under the name. A reader or a kill
    // in the middle of it meets a whole file, old or new.
    EXPECT_EQ(TempDir::Read(dir / "old-inode"), FileWithBootCount(1));
    EXPECT_EQ(nlohmann::json::parse(TempDir::Read(file()))["int"]["BootCount"], 2);
    EXPECT_FALSE(std::filesystem::exists(temp()));
}

// A kill before the rename leaves the temp file next to the intact old one, whether the temp
// was complete or cut short.
TEST_F(PlayerPrefsTest, KillDuringWriteLeavesTheOldContents) {
    // The leftover says 99 and the real file 1, so taking over the leftover would show up at once,
    // even when it is a complete file.
    const std::string complete = FileWithBootCount(99);
    for (const std::string& leftover : {complete, complete.substr(0, complete.size() / 2), std::string()}) {
        SCOPED_TRACE(leftover);
        PlayerPrefs::Reset();
        // Clears the warnings of the previous pass, which would otherwise satisfy the check below.
        log.Clear();
        TempDir::Write(file(), FileWithBootCount(1));
        TempDir::Write(temp(), leftover);

        PlayerPrefs::Open(file());
        EXPECT_EQ(PlayerPrefs::GetInt("BootCount"), 1);
        EXPECT_FALSE(std::filesystem::exists(temp()));
        EXPECT_TRUE(log.Contains(LogType::Warning, "unfinished save"));

        // The next save goes through normally.
        PlayerPrefs::SetInt("BootCount", 2);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reset();
        PlayerPrefs::Open(file());
        EXPECT_EQ(PlayerPrefs::GetInt("BootCount"), 2);
    }
}

TEST_F(PlayerPrefsTest, KillDuringTheFirstWriteLeavesNoPreferences) {
    // A cut-off temporary file and no real one: the store opens empty and removes the leftover.
    TempDir::Write(temp(), FileWithBootCount(99).substr(0, 10));
    PlayerPrefs::Open(file());
    EXPECT_FALSE(PlayerPrefs::HasKey("BootCount"));
    EXPECT_FALSE(std::filesystem::exists(temp()));
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsTheOldFileAndTheChanges) {
    TempDir::Write(file(), FileWithBootCount(1));
    PlayerPrefs::Open(file());
    PlayerPrefs::SetInt("BootCount", 2);
    // The temp path is taken by a folder, so the temp file cannot be created.
    std::filesystem::create_directories(temp() / "blocker");

    // The folder at the temporary path holds another folder, so a plain remove cannot clear it
    // away and the save has to report failure.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogType::Error, "save failed"));
    EXPECT_EQ(TempDir::Read(file()), FileWithBootCount(1));
    // The changes stay marked as unsaved, which is what lets the Flush further down write them
    // once the path is free.
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(PlayerPrefs::GetInt("BootCount"), 2);

    std::filesystem::remove_all(temp());
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(nlohmann::json::parse(TempDir::Read(file()))["int"]["BootCount"], 2);
}

TEST_F(PlayerPrefsTest, DamagedFileIsSetAsideAndReplacedByDefaults) {
    struct Case {
        const char* name;
        std::string contents;
    };
    // The first case is cut in the middle of the JSON, right after the version key. The binary
    // case passes its length because it starts with a zero byte, where a plain C string would end.
    // A file with no content counts as damaged, while a missing one is a normal first start.
    const Case cases[] = {
        {"truncated", FileWithBootCount(5).substr(0, 12)},
        {"not an object", "[1, 2, 3]"},
        {"binary", std::string("\x00\x01\xff\xfe", 4)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Reset();
        log.Clear();
        TempDir::Write(file(), c.contents);

        PlayerPrefs::Open(file());
        EXPECT_FALSE(PlayerPrefs::HasKey("BootCount"));
        EXPECT_TRUE(log.Contains(LogType::Error, "damaged preferences file"));
        // The damaged file is moved away and not left in place, so the next save cannot overwrite
        // the evidence.
        EXPECT_FALSE(std::filesystem::exists(file()));

        // Shows that the store works again after the damage, and leaves a good file for the next
        // pass to overwrite with its own contents.
        PlayerPrefs::SetInt("BootCount", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    // Each damaged file was kept under its own name, never overwritten.
    for (int n = 1; n <= 4; ++n) {
        // The numbers count up in the order the files were set aside, so file n holds the contents
        // of case n - 1. The loop's limit has to follow the number of cases.
        std::filesystem::path aside = file();
        aside += ".corrupt-" + std::to_string(n);
        ASSERT_TRUE(std::filesystem::exists(aside)) << aside;
        EXPECT_EQ(TempDir::Read(aside), cases[n - 1].contents);
    }
}

TEST_F(PlayerPrefsTest, EntriesOfTheWrongKindAreDroppedOthersKept) {
    // 4294967296 is 2^32, too large for a 32-bit int, and 1.5 is not whole; both are dropped
    // rather than wrapped or rounded. The unknown section does not stop the rest from loading.
    TempDir::Write(file(), R"({
        "int": {"ok": 1, "fraction": 1.5, "huge": 4294967296, "text": "1"},
        "float": {"f": 0.5, "bool": true},
        "string": {"s": "x", "num": 3},
        "future": {"x": 1}
    })");
    PlayerPrefs::Open(file());
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "x");
    for (const char* dropped : {"fraction", "huge", "text", "bool", "num"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(dropped)) << dropped;
        EXPECT_TRUE(log.Contains(LogType::Warning, dropped)) << dropped;
    }
    // Single bad entries do not make the whole file damaged, so it stays where it is.
    EXPECT_TRUE(std::filesystem::exists(file()));
}

TEST_F(PlayerPrefsTest, FolderInPlaceOfTheFileIsSetAside) {
    std::filesystem::create_directories(file());
    PlayerPrefs::Open(file());
    // A folder under the file's name is handled like a damaged file: moved aside, so that the save
    // below can create a regular file there.
    EXPECT_TRUE(log.Contains(LogType::Error, "damaged preferences file"));
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(std::filesystem::is_regular_file(file()));
}

TEST_F(PlayerPrefsTest, ALinkPlantedAtTheTemporaryPathIsNotFollowed) {
    PlayerPrefs::Open(file());
    // Planted after the open, so the start-up clean-up cannot have removed it.
    TempDir::Write(dir / "victim.txt", "precious");
    std::filesystem::create_symlink(dir / "victim.txt", temp());
    PlayerPrefs::SetInt("BootCount", 3);
    // The save has to succeed and still leave the link's target alone, so it must get rid of the
    // link and create its own temporary file. Opening the path for writing would follow the link.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(TempDir::Read(dir / "victim.txt"), "precious");
    EXPECT_EQ(nlohmann::json::parse(TempDir::Read(file()))["int"]["BootCount"], 3);
    EXPECT_FALSE(std::filesystem::is_symlink(temp()));
}

// A phone kills paused apps without warning; a desktop window can lose focus and never come back.
TEST_F(PlayerPrefsTest, PauseFocusLossAndQuitWriteWhatWasSet) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*notify)();
    };
    const Case cases[] = {
        {"pause", [] { Application::NotifyPause(true); }},
        {"focus loss", [] { Application::NotifyFocus(false); }},
        {"quit", [] { Application::NotifyQuit(); }},
    };
    int value = 0;
    for (const Case& c : cases) {
        Application::Reset();
        PlayerPrefs::Open(file());
        // A new number on each pass: setting an unchanged value would not count as a change, and
        // the file left by the previous pass could not pass for this one.
        PlayerPrefs::SetInt("haptics", ++value);
        c.notify();
        EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges()) << c.what;
        // Read straight from the disk, since asking the store would show the value in memory even
        // if nothing had been written.
        auto json = nlohmann::json::parse(TempDir::Read(file()));
        EXPECT_EQ(json["int"]["haptics"], value) << c.what;
    }
    Application::Reset();
    PlayerPrefs::Open(file());
    PlayerPrefs::SetInt("haptics", 99);
    Application::NotifyFocus(true);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges()) << "gaining focus writes nothing";
    // Leaves no focus or quit state behind for the tests that follow.
    Application::Reset();
}
