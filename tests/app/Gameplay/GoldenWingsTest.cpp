// Golden wings in the running game: a player past the first level with an engine tier whose plane
// has wings meets the wings offer on the upgrade screen, and once a level is bought the press in
// flight lifts the plane. The real executable, headless, from a save written by the game's own
// save code.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "../../engine/Utils/TempDir.h"
#include "Game/Managers/PersistentData/PersistentData.h"
#include "Game/Managers/PersistentData/PersistentDataSerializer.h"

namespace {

class GoldenWingsTest : public ::testing::Test {
protected:
    /// A save on the second level (level counter 1) with the engine at tier 2 and the wings'
    /// level as given (-1: not bought yet).
    void WriteSave(int goldenWingsLevel) {
        Game::Managers::PersistentData record;
        Game::Managers::PersistentData::LevelData first, second;
        first.attemptCount = 7;
        first.currentBestDistance = 1300.0f;
        second.engineLevel = 10;  // two tiers of five levels
        second.attemptCount = 3;
        second.currentBestDistance = 300.0f;
        second.goldenWingsLevel = goldenWingsLevel;
        record.levelDatasList = {first, second};
        record.currentLevelIndex = 1;
        record.currentLevelCounter = 1;
        record.hasOpenedGameWithPlaneTicketsABOn = true;
        record.planeTicketsAmount = Game::Managers::PersistentData::Big(30);  // a flight costs a ticket
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(Game::Managers::PersistentDataSerializer::Serialize(record, bytes));
        TempDir::Write(data / "PersistentData.data", std::string(bytes.begin(), bytes.end()));
    }
    std::string Run(double seconds, const std::string& args) {
        const std::string command = std::string("'") + PLANE_GAME_EXECUTABLE_PATH +
                                    "' --headless --seconds " + std::to_string(seconds) + " --data-dir '" +
                                    data.path().string() + "' " + args + " > '" +
                                    (data / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game's exit";
        return TempDir::Read(data / "out.txt");
    }

    TempDir data;
};

TEST_F(GoldenWingsTest, TheOfferShowsAtTierTwoAndTheAutoplayFliesWithTheLift) {
    ASSERT_NO_FATAL_FAILURE(WriteSave(0));
    std::string log = Run(40.0, "--autoplay");
    // The first flight only: a finish opens the next level, where neither engine nor wings are bought.
    log = log.substr(0, log.find("attempt 2, step 1"));
    EXPECT_NE(log.find("--- state update True"), std::string::npos) << "golden wings offered\n" << log;
    EXPECT_EQ(log.find("no UseGoldenWingsButton to press now"), std::string::npos) << log;
    std::smatch on, off;
    ASSERT_TRUE(std::regex_search(log, on,
                                  std::regex(R"(golden wings for ([0-9.]+) s, climbing at (-?[0-9.]+) m/s)")))
        << log;
    EXPECT_FLOAT_EQ(std::stof(on[1].str()), 1.5f) << "base time at wings level 0";
    ASSERT_TRUE(std::regex_search(log, off, std::regex(R"(golden wings off, climbing at (-?[0-9.]+) m/s)")))
        << log;
    EXPECT_GT(std::stof(off[1].str()), std::stof(on[2].str()) + 3.0f) << "the lift pushed the plane up";
}

TEST_F(GoldenWingsTest, NotYetBoughtTheyAreOfferedForAVideoButNotUsable) {
    ASSERT_NO_FATAL_FAILURE(WriteSave(-1));
    TempDir::Write(data / "script.txt", "goldenwings\ntap\npull 1\nrelease\nwait 2\ngoldenwings\nwait 2\n");
    const std::string log =
        Run(30.0, "--quit-after-script --input-script '" + (data / "script.txt").string() + "'");
    EXPECT_NE(log.find("--- state update True"), std::string::npos) << "the buy button's holder\n" << log;
    EXPECT_EQ(log.find("golden wings for"), std::string::npos) << "locked wings give no lift\n" << log;
}

}  // namespace
