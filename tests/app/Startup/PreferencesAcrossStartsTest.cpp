// The real game, started twice and three times on one data folder: what it writes to its
// preferences survives the process, and a damaged preferences file costs nothing but itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../../engine/Utils/TempDir.h"

namespace {

class PreferencesAcrossStartsTest : public ::testing::Test {
protected:
    // One headless start of the game on the test's data folder; the exit code.
    int Start(double seconds = 1.0) {
        std::string command = std::string("'") + PLANE_GAME_EXECUTABLE_PATH + "' --headless --seconds " +
                              std::to_string(seconds) + " --data-dir '" + data.path().string() + "' > '" +
                              (data / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    nlohmann::json Prefs() const {
        return nlohmann::json::parse(TempDir::Read(data / "prefs.json"), nullptr, false);
    }
    int BootCount() const {
        nlohmann::json prefs = Prefs();
        if (!prefs.is_object()) return -1;
        for (const auto& [section, values] : prefs.items())
            if (values.is_object() && values.contains("BootCount")) return values["BootCount"].get<int>();
        return -1;
    }

    TempDir data;
};

TEST_F(PreferencesAcrossStartsTest, TheBootCountGrowsByOnePerStartAndADamagedFileIsSetAside) {
    ASSERT_EQ(Start(), 0) << TempDir::Read(data / "out.txt");
    EXPECT_EQ(BootCount(), 1);
    ASSERT_EQ(Start(), 0) << TempDir::Read(data / "out.txt");
    EXPECT_EQ(BootCount(), 2);

    TempDir::Write(data / "prefs.json", "{\"int\": {\"BootCount\": 7");
    ASSERT_EQ(Start(), 0) << TempDir::Read(data / "out.txt");
    EXPECT_EQ(BootCount(), 1) << "a damaged file gives the defaults";
    EXPECT_EQ(TempDir::Read(data / "prefs.json.corrupt-1"), "{\"int\": {\"BootCount\": 7")
        << "the damaged file is kept as it was";
    EXPECT_NE(TempDir::Read(data / "out.txt").find("damaged preferences file"), std::string::npos);

    TempDir::Write(data / "prefs.json", "not json at all");
    ASSERT_EQ(Start(), 0);
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.json.corrupt-1"));
    EXPECT_EQ(TempDir::Read(data / "prefs.json.corrupt-2"), "not json at all") << "no copy replaces another";
}

}  // namespace

namespace {

// A player who stops the game with Ctrl+C (or a desktop that ends it) keeps what was set.
TEST_F(PreferencesAcrossStartsTest, AnInterruptedRunStillWritesThePreferences) {
    std::string command = std::string("timeout -s INT 3 '") + PLANE_GAME_EXECUTABLE_PATH +
                          "' --headless --seconds 100000 --data-dir '" + data.path().string() + "' > '" +
                          (data / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 124) << "the run was interrupted, not finished";
    EXPECT_EQ(BootCount(), 1) << TempDir::Read(data / "out.txt");
}

}  // namespace
