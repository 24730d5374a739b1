// The economy as analytics hears it in a real run: a new player finishes a shortened first level,
// then buys an upgrade and flies the second level, where launches cost tickets. Every coin and
// ticket that moves is reported with its direction and placement, and each report's balance is
// the one before it moved by the reported amount, so nothing is credited unreported or reported
// uncredited.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Support/GameProcess.h"

namespace {

using AppTest::GameRun;
using AppTest::RunGame;

class EconomyAnalyticsTest : public ::testing::Test {
protected:
    GameRun Play(const std::string& script, double seconds) {
        TempDir::Write(data / "script.txt", script);
        return RunGame({"--headless", "--seconds", std::to_string(seconds), "--data-dir",
                        data.path().string(), "--input-script", (data / "script.txt").string()});
    }
    std::vector<nlohmann::json> Transactions() const {
        std::vector<nlohmann::json> found;
        std::istringstream lines(TempDir::Read(data / "analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
            if (record.is_object() && record.value("record", "") == "item_transaction")
                found.push_back(std::move(record));
        }
        return found;
    }

    TempDir data;
};

TEST_F(EconomyAnalyticsTest, EveryCoinAndTicketThatMovesIsReportedWithItsDirectionAndPlacement) {
    // Only the first level's finish is brought closer (to 437 m, within a steered first flight, so
    // its payout covers a card on the next level); every other feature keeps its default (off).
    TempDir::Write(
        data / "remote_config.json",
        R"({"remoteItems": {}, "abRecords": {"LevelsDistanceConfig": {"enabled": true, "distancesFactor": [0.35, 1.0]}}})");
    GameRun first = Play(
        "tap\npull 1\nrelease\nwait 1\nsteer 0 0.25 0.5\nrocket\nwait 1.5\nsteer 0 -0.25 0.7\nwait 1.5\n"
        "steer 0 0.25 0.7\nwait 1.5\nsteer 0 -0.25 0.7\ncontinue\nwait 2\n",
        70.0);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    GameRun second = Play("upgrade\ntap\npull 1\nrelease\nsteer 0 -1 4\ncollect\nwait 1\n", 45.0);
    ASSERT_EQ(second.exitCode, 0) << second.output;

    std::set<std::tuple<std::string, std::string, std::string>> seen;
    std::map<std::string, long long> balance = {{"Coin", 0}, {"Ticket", 0}};
    for (const nlohmann::json& r : Transactions()) {
        const std::string item = r.value("itemName", "");
        const std::string direction = r.value("direction", "");
        seen.emplace(item, direction, r.value("placement", ""));
        auto known = balance.find(item);
        if (known == balance.end()) continue;
        SCOPED_TRACE(r.dump());
        long long amount = std::stoll(r.value("amount", "0"));
        ASSERT_TRUE(direction == "In" || direction == "Out");
        known->second += direction == "In" ? amount : -amount;
        EXPECT_EQ(std::stoll(r.value("balance", "-1")), known->second);
    }
    using T = std::tuple<std::string, std::string, std::string>;
    for (const T& expected : {T{"Coin", "In", "Collectible"}, T{"Coin", "In", "CompleteLevel"},
                              T{"Ticket", "In", "CompleteLevel"}, T{"Ticket", "Out", "Flight"},
                              T{"Coin", "In", "DistanceEarning"}}) {
        EXPECT_EQ(seen.count(expected), 1u)
            << std::get<0>(expected) << " " << std::get<1>(expected) << " " << std::get<2>(expected) << "\n"
            << second.output;
    }
    // The upgrade bought with coins: the coins out at the card's placement and the level in.
    bool upgraded = false;
    for (const char* card : {"Slingshot", "Engine", "Income"})
        if (seen.count(T{"Coin", "Out", card}) && seen.count(T{card, "In", card})) upgraded = true;
    EXPECT_TRUE(upgraded) << second.output;
}

}  // namespace
