// The game executable killed in the middle of delivering a store purchase, then started again:
// the purchase is credited exactly once and the store is left with nothing unfinished.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "app/Support/GameProcess.h"

namespace {

using AppTest::GameRun;
using AppTest::RunGame;

class PurchaseKillTest : public ::testing::Test {
protected:
    std::vector<std::string> Headless(double seconds, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--headless", "--seconds", std::to_string(seconds), "--data-dir",
                                         data->path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // Reads the balance from the save on disk, so it sees only what a finished or killed run
    // managed to store. A save that can't be decoded fails the test and returns -1, which keeps
    // the empty result from being dereferenced.
    Engine::BigInteger Skipits() const {
        std::string bytes = TempDir::Read(*data / "PersistentData.data");
        auto read = Game::Managers::PersistentDataSerializer::Deserialize(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(read.data) << read.error;
        return read.data ? read.data->skipitsAmount : Engine::BigInteger(-1);
    }
    nlohmann::json Json(const char* file) const { return nlohmann::json::parse(TempDir::Read(*data / file)); }

    // Held by pointer so that the loop below can give each kill step a new folder. Sharing one
    // would carry purchases and balances from step to step and break the counts of 1.
    std::unique_ptr<TempDir> data = std::make_unique<TempDir>();
};

}  // namespace

TEST_F(PurchaseKillTest, AKillAtAnyDeliveryStepCreditsThePurchaseExactlyOnceAfterARestart) {
    for (const char* step : {"recorded", "credited", "delivered"}) {
        SCOPED_TRACE(step);
        data = std::make_unique<TempDir>();
        // A plain start has to come first: it leaves the save from which the starting balance is
        // read.
        ASSERT_EQ(RunGame(Headless(1)).exitCode, 0);
        Engine::BigInteger before = Skipits();

        // RunGame reports death by a signal as 128 plus its number, so SIGKILL, which is 9, reads
        // as 137.
        GameRun killed = RunGame(Headless(8, {"--dev-tools", "--buy", "skipits30", "--iap-stop-at", step}));
        ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << killed.output;
        // The store paid and is still waiting for the acknowledgement.
        ASSERT_EQ(Json("store_state.json")["unfinished"].size(), 1u);

        GameRun restarted = RunGame(Headless(3));
        ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
        // A lost purchase would leave the balance at its starting value and a repeated credit
        // would make it 60 higher, so an exact 30 rules out both.
        EXPECT_EQ(Skipits(), before + 30);
        EXPECT_TRUE(Json("store_state.json")["unfinished"].empty());
        nlohmann::json entries = Json("purchases.json")["transactions"];
        // One entry means the restart carried the interrupted transaction through instead of
        // recording a second one.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0]["state"], "delivered");

        // A further start changes nothing.
        ASSERT_EQ(RunGame(Headless(1)).exitCode, 0);
        EXPECT_EQ(Skipits(), before + 30);
    }
}

TEST_F(PurchaseKillTest, StoreSwitchesAreRefusedOutsideADeveloperRun) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--buy", "skipits30"}, std::vector<std::string>{"--restore"}}) {
        // Without the developer switch the run has to end with code 2 and name that switch in its
        // output.
        GameRun run = RunGame(Headless(1, extra));
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("--dev-tools"), std::string::npos) << run.output;
    }
}
