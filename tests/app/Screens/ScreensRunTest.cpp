// The screens of the main road played through end to end: the real executable from a fresh data
// folder with --autoplay, headless, pressing the buttons as a player would. The log tells what the
// screens showed (the HUD at the crash, the after-crash panel's coins and buttons) and what was
// paid; the analytics file what was credited.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../engine/Utils/TempDir.h"

namespace {

class ScreensRunTest : public ::testing::Test {
protected:
    std::string Autoplay(double seconds) {
        const std::string command = std::string("'") + PLANE_GAME_EXECUTABLE_PATH +
                                    "' --headless --seconds " + std::to_string(seconds) +
                                    " --autoplay --data-dir '" + data.path().string() + "' > '" +
                                    (data / "out.txt").string() + "' 2>&1";
        status = std::system(command.c_str());
        return TempDir::Read(data / "out.txt");
    }
    /// Every match's first group.
    static std::vector<std::string> All(const std::string& log, const std::string& pattern) {
        std::vector<std::string> out;
        const std::regex re(pattern);
        for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator(); ++it)
            out.push_back((*it)[1].str());
        return out;
    }
    /// Coin credits of the flights in the analytics file, in order.
    std::vector<long long> FlightPayments() const {
        std::vector<long long> out;
        const std::string text = TempDir::Read(data / "analytics.jsonl");
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            auto record = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
            if (record.is_object() && record.value("record", "") == "item_transaction" &&
                record.value("itemName", "") == "Coin" && record.value("placement", "") == "DistanceEarning")
                out.push_back(std::stoll(record.value("amount", "0")));
            start = end + 1;
        }
        return out;
    }

    TempDir data;
    int status = -1;
};

TEST_F(ScreensRunTest, AutoplayBuysOnACardFliesWithTheHudAndCollectsWhatThePanelShows) {
    const std::string log = Autoplay(75.0);  // two attempts of the default script
    ASSERT_EQ(status, 0) << log;

    // The HUD read the distance and the coins when the flight ended.
    const auto huds = All(log, "\\[HUD\\] at the crash: distance \"([0-9]+) m\", coins \"[0-9.KMB]+\"");
    ASSERT_GE(huds.size(), 2u) << log;
    EXPECT_GT(std::stoi(huds[0]), 0);

    // The panel showed the flight's coins with its choices, and Collect paid exactly that.
    const auto shown =
        All(log, "\\[AfterCrashPanel\\] shows \"([0-9]+)\" coins with [^\\n]*AfterCrashCollectButton");
    ASSERT_GE(shown.size(), 2u) << log;
    EXPECT_NE(log.find("AfterCrashDoubleButton"), std::string::npos) << "the double-by-video choice";
    const auto collected = All(log, "\\[GameplayHandler\\] collected ([0-9]+) coins");
    ASSERT_GE(collected.size(), 2u) << log;
    EXPECT_EQ(collected[0], shown[0]);
    EXPECT_EQ(collected[1], shown[1]);
    const auto paid = FlightPayments();
    ASSERT_GE(paid.size(), 2u);
    EXPECT_EQ(std::to_string(paid[0]), collected[0]);

    // Back on the upgrade screen, the next attempt bought the cheapest card it could afford.
    const size_t firstCollect = log.find("[GameplayHandler] collected");
    const size_t bought = log.find("[UpgradeCard] bought ");
    ASSERT_NE(bought, std::string::npos) << log;
    EXPECT_GT(bought, firstCollect);
    // The second flight's HUD counts what the first paid less the card: never back to nothing.
    const auto coins = All(log, "\\[HUD\\] at the crash: distance \"[0-9]+ m\", coins \"([0-9]+)\"");
    ASSERT_GE(coins.size(), 2u) << log;
    EXPECT_GT(std::stoll(coins[1]), 0) << log;
}

}  // namespace
