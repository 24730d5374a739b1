// A player whose save predates plane tickets gets a full load of them the first time a level with
// the ticket counter opens, reported at TicketInit, and never again.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Managers/PersistentData/PersistentData.h"
#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "app/Support/GameProcess.h"

namespace {

using AppTest::GameRun;
using AppTest::RunGame;

class TicketFirstLoadTest : public ::testing::Test {
protected:
    GameRun Run() { return RunGame({"--headless", "--seconds", "4", "--data-dir", data.path().string()}); }
    // Decodes the save the last run left. On failure it records the error and returns a default
    // record, so the caller can go on to its other checks.
    Game::Managers::PersistentData Saved() const {
        std::string text = TempDir::Read(data / "PersistentData.data");
        std::vector<uint8_t> bytes(text.begin(), text.end());
        auto read = Game::Managers::PersistentDataSerializer::Deserialize(bytes);
        EXPECT_TRUE(read.data.has_value()) << read.error;
        return read.data.value_or(Game::Managers::PersistentData{});
    }
    // Counts the first-load reports in the whole analytics log and checks the item and amount of
    // each one it finds. Parsing runs without exceptions, so a broken line becomes a discarded
    // value, fails the object test and is skipped.
    int TicketInitReports() const {
        int found = 0;
        std::istringstream lines(TempDir::Read(data / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            nlohmann::json r = nlohmann::json::parse(line, nullptr, false);
            if (r.is_object() && r.value("record", "") == "item_transaction" &&
                r.value("placement", "") == "TicketInit") {
                EXPECT_EQ(r.value("itemName", ""), "Ticket");
                EXPECT_EQ(r.value("amount", ""), "30");
                ++found;
            }
        }
        return found;
    }

    TempDir data;
};

TEST_F(TicketFirstLoadTest, AnOlderSaveGetsOneFullLoadOfTickets) {
    // Builds the older save by hand: the player is past the early levels, and the flag that
    // records the first ticket load is still false.
    Game::Managers::PersistentData record;
    record.levelDatasList.resize(4);
    record.currentLevelCounter = 3;
    record.hasOpenedGameWithPlaneTicketsABOn = false;
    std::vector<uint8_t> bytes;
    // The save must be in place before the first start, or the game would begin with a new player.
    ASSERT_TRUE(Game::Managers::PersistentDataSerializer::Serialize(record, bytes));
    TempDir::Write(data / "PersistentData.data", std::string(bytes.begin(), bytes.end()));

    GameRun first = Run();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("first load of 30 plane tickets"), std::string::npos) << first.output;
    Game::Managers::PersistentData after = Saved();
    EXPECT_EQ(after.planeTicketsAmount, Engine::BigInteger(30));
    // The flag has to reach the disk together with the tickets, since the next process knows of
    // the load only through the save.
    EXPECT_TRUE(after.hasOpenedGameWithPlaneTicketsABOn);
    EXPECT_EQ(TicketInitReports(), 1);

    GameRun second = Run();
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("first load of"), std::string::npos) << second.output;
    EXPECT_EQ(Saved().planeTicketsAmount, Engine::BigInteger(30));
    // The log is counted from its beginning, so the report of the first start is still included,
    // and a total of 1 means the second start added none.
    EXPECT_EQ(TicketInitReports(), 1);
}

}  // namespace
