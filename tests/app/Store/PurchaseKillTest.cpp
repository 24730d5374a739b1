// The game executable killed in the middle of delivering a store purchase, then started again:
// the purchase is credited exactly once and the store is left with nothing unfinished.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Game/Managers/PersistentData/PersistentDataSerializer.h"
#include "engine/Utils/TempDir.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

GameRun RunGame(const std::vector<std::string>& args, double timeoutSeconds = 90.0) {
    TempDir outputDir;
    const std::string outputPath = (outputDir / "output.txt").string();
    pid_t child = ::fork();
    if (child == 0) {
        int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::vector<char*> argv;
        std::string program = PLANE_GAME_EXECUTABLE;
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = TempDir::Read(outputPath);
    return run;
}

class PurchaseKillTest : public ::testing::Test {
protected:
    std::vector<std::string> Headless(double seconds, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--headless", "--seconds", std::to_string(seconds), "--data-dir",
                                         data->path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    Engine::BigInteger Skipits() const {
        std::string bytes = TempDir::Read(*data / "PersistentData.data");
        auto read = Game::Managers::PersistentDataSerializer::Deserialize(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(read.data) << read.error;
        return read.data ? read.data->skipitsAmount : Engine::BigInteger(-1);
    }
    nlohmann::json Json(const char* file) const { return nlohmann::json::parse(TempDir::Read(*data / file)); }

    std::unique_ptr<TempDir> data = std::make_unique<TempDir>();
};

}  // namespace

TEST_F(PurchaseKillTest, AKillAtAnyDeliveryStepCreditsThePurchaseExactlyOnceAfterARestart) {
    for (const char* step : {"recorded", "credited", "delivered"}) {
        SCOPED_TRACE(step);
        data = std::make_unique<TempDir>();
        ASSERT_EQ(RunGame(Headless(1)).exitCode, 0);
        Engine::BigInteger before = Skipits();

        GameRun killed = RunGame(Headless(8, {"--dev-tools", "--buy", "skipits30", "--iap-stop-at", step}));
        ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << killed.output;
        // The store paid and is still waiting for the acknowledgement.
        ASSERT_EQ(Json("store_state.json")["unfinished"].size(), 1u);

        GameRun restarted = RunGame(Headless(3));
        ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
        EXPECT_EQ(Skipits(), before + 30);
        EXPECT_TRUE(Json("store_state.json")["unfinished"].empty());
        nlohmann::json entries = Json("purchases.json")["transactions"];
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
        GameRun run = RunGame(Headless(1, extra));
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("--dev-tools"), std::string::npos) << run.output;
    }
}
