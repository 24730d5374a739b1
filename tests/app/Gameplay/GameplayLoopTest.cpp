// The game played end to end as a new player would: the real executable from a fresh data folder,
// fed by an input script, headless at the fixed frame step. The log, the analytics records and
// the save game's folder are what is checked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../engine/Utils/TempDir.h"
#include "Game/Managers/PersistentData/PersistentData.h"
#include "Game/Managers/PersistentData/PersistentDataSerializer.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string log;
};

class GameplayLoopTest : public ::testing::Test {
protected:
    GameRun Play(const std::string& script, double seconds, const std::string& extra = "") {
        TempDir::Write(data / "script.txt", script);
        return Run(seconds,
                   "--quit-after-script --input-script '" + (data / "script.txt").string() + "' " + extra);
    }
    /// The default script, attempt after attempt.
    GameRun Autoplay(double seconds) { return Run(seconds, "--autoplay"); }
    GameRun Run(double seconds, const std::string& args) {
        std::string command = std::string("'") + PLANE_GAME_EXECUTABLE_PATH + "' --headless --seconds " +
                              std::to_string(seconds) + " --data-dir '" + data.path().string() + "' " + args +
                              " > '" + (data / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        GameRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.log = TempDir::Read(data / "out.txt");
        return run;
    }
    /// Item transactions of the analytics file with the item and placement.
    std::vector<nlohmann::json> Transactions(const std::string& item, const std::string& placement) const {
        std::vector<nlohmann::json> out;
        std::string text = TempDir::Read(data / "analytics.jsonl");
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            nlohmann::json record = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
            if (record.is_object() && record.value("record", "") == "item_transaction" &&
                record.value("itemName", "") == item && record.value("placement", "") == placement)
                out.push_back(record);
            start = end + 1;
        }
        return out;
    }
    /// The save game the run left in the folder (none when it cannot be read).
    std::optional<Game::Managers::PersistentData> Saved() const {
        const std::string bytes = TempDir::Read(data / "PersistentData.data");
        auto read = Game::Managers::PersistentDataSerializer::Deserialize(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        return read.data;
    }
    /// Every coin the analytics file reports gained, less every coin reported spent.
    long long ReportedCoins() const {
        long long sum = 0;
        std::string text = TempDir::Read(data / "analytics.jsonl");
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            nlohmann::json record = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
            if (record.is_object() && record.value("record", "") == "item_transaction" &&
                record.value("itemName", "") == "Coin") {
                const long long amount = std::stoll(record["amount"].get<std::string>());
                sum += record.value("direction", "") == "Out" ? -amount : amount;
            }
            start = end + 1;
        }
        return sum;
    }
    static int Count(const std::string& text, const std::string& needle) {
        int n = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }
    /// The numbers of every "<prefix><number>" in the log, in order.
    static std::vector<long long> Numbers(const std::string& text, const std::string& prefix) {
        std::vector<long long> out;
        std::regex pattern(prefix + "([0-9]+)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
             ++it)
            out.push_back(std::stoll((*it)[1].str()));
        return out;
    }

    TempDir data;
};

// A first flight nobody steers: it meets the first coins and ring and crashes well short of the
// finish (a first plane cannot reach it without upgrades).
constexpr const char* kOneFlightAndAnother =
    "tap\n"
    "pull 1\n"
    "release\n"
    "collect\n"
    "tap\n"
    "pull 1\n"
    "release\n"
    "wait 1\n";

TEST_F(GameplayLoopTest, AFlightFromAFreshFolderIsPaidSavedAndTheLevelReloadsForTheNextOne) {
    GameRun run = Play(kOneFlightAndAnother, 75.0);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // Launch, the flight model after the platform, a crash, the pole and the panel.
    EXPECT_GE(Count(run.log, "pulled the slingshot to 100%"), 1) << run.log;
    EXPECT_EQ(Count(run.log, "[GameplayHandler] the plane left the launch platform; flight model on"), 2)
        << run.log;
    EXPECT_EQ(Count(run.log, "[GameplayHandler] crashed at "), 1) << run.log;
    EXPECT_EQ(Count(run.log, "[GameplayHandler] flag pole on the ground"), 1) << run.log;
    // The level data's launch multipliers agree with the slingshot the level builder made.
    EXPECT_EQ(run.log.find("mismatched launch multipliers"), std::string::npos) << run.log;
    // On the way down a coin and a speed ring: the ring fires a rocket boost no step asked for.
    EXPECT_FALSE(Transactions("Coin", "Collectible").empty()) << run.log;
    EXPECT_NE(run.log.find("OnPlaneTouchedCurrencyCollectible"), std::string::npos) << run.log;
    EXPECT_NE(TempDir::Read(data / "analytics.jsonl").find("\"stepName\":\"use_rocket\""), std::string::npos);
    std::vector<long long> panel = Numbers(run.log, "after-crash panel: [0-9]+ m, ");
    std::vector<long long> collected = Numbers(run.log, "\\[GameplayHandler\\] collected ");
    ASSERT_EQ(panel.size(), 1u) << run.log;
    ASSERT_EQ(collected.size(), 1u) << run.log;
    EXPECT_GT(collected[0], 0);
    EXPECT_EQ(collected[0], panel[0]) << "every coin offered is paid";
    // What analytics reports is what was paid, and the wallet holds it.
    auto paid = Transactions("Coin", "DistanceEarning");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]["amount"].get<std::string>(), std::to_string(collected[0]));
    EXPECT_EQ(paid[0]["direction"].get<std::string>(), "In");
    // The same level was loaded again, and the second attempt launched.
    EXPECT_EQ(Count(run.log, "[Levels] level \"Level_1\" built"), 2) << run.log;
    EXPECT_NE(run.log.find("attempt 1, step 5: tap"), std::string::npos);
    // Only the very first attempt kept the upgrade screen's menus hidden; the reload shows them.
    constexpr const char* kHidden = "[GameplayHandler] a new player's first attempt: only tap to fly shows";
    EXPECT_EQ(Count(run.log, kHidden), 1) << run.log;
    // The wallet on disk holds every coin reported: the pickups, the payout and the second flight's.
    auto saved = Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->coinsAmount.ToString(), std::to_string(ReportedCoins()));

    // A second start on the same folder: the coins of the first one are still there.
    GameRun again = Play("tap\npull 1\nrelease\nsteer 0 -1 4\ncollect\n", 45.0);
    ASSERT_EQ(again.exitCode, 0) << again.log;
    EXPECT_EQ(Count(again.log, kHidden), 0) << again.log;
    std::vector<long long> second = Numbers(again.log, "\\[GameplayHandler\\] collected ");
    ASSERT_EQ(second.size(), 1u) << again.log;
    auto both = Transactions("Coin", "DistanceEarning");
    ASSERT_EQ(both.size(), 2u);
    // (Coin pickups of the second flight add to it as well.)
    EXPECT_GE(std::stoll(both[1]["balance"].get<std::string>()),
              std::stoll(both[0]["balance"].get<std::string>()) + second[0]);
}

TEST_F(GameplayLoopTest, TheSameSaveSeedAndScriptFlyTheSameFlight) {
    const std::string script = "tap\npull 1\nrelease\nsteer 0.3 -0.6 4\ncollect\n";
    GameRun first = Play(script, 45.0);
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
    GameRun second = Play(script, 45.0);
    std::vector<long long> a = Numbers(first.log, "\\[GameplayHandler\\] crashed at ");
    std::vector<long long> b = Numbers(second.log, "\\[GameplayHandler\\] crashed at ");
    ASSERT_EQ(a.size(), 1u) << first.log;
    EXPECT_EQ(a, b);
    EXPECT_EQ(Numbers(first.log, "\\[GameplayHandler\\] collected "),
              Numbers(second.log, "\\[GameplayHandler\\] collected "));
}

TEST_F(GameplayLoopTest, AShortenedLevelIsFinishedAndTheNextLevelOpens) {
    // The remote campaign of this folder brings the finish line of the first level close.
    TempDir::Write(
        data / "remote_config.json",
        R"({"remoteItems": {}, "abRecords": {"LevelsDistanceConfig": {"enabled": true, "distancesFactor": [0.12, 1.0]}}})");
    GameRun run = Play("tap\npull 1\nrelease\nsteer 0 0.3 2\ncontinue\nwait 2\n", 70.0);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("[GameplayHandler] reached the finish line at "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("after-crash panel"), std::string::npos) << "a finished level pays no crash";
    EXPECT_NE(run.log.find("[GameplayHandler] going to the next level"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("[Levels] level \"Level_2\" built"), std::string::npos) << run.log;
    EXPECT_EQ(Transactions("Coin", "CompleteLevel").size(), 1u);
    auto saved = Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->currentLevelCounter, 1);
}

// The after-crash panel's video choices, each in the variant that carries it: the flight's coins
// b once more (double), or the product under the swinging arrow less b (multiply). What is flown
// to the counter is the crash payout plus that batch, analytics reports b and the batch, and the
// wallet on disk holds it all.
TEST_F(GameplayLoopTest, AVideoChoiceOnThePanelPaysWhatAnalyticsReportsAndIsSaved) {
    const struct {
        const char* step;
        const char* campaign;
    } cases[] = {
        {"double", nullptr},
        {"multiply",
         R"({"remoteItems": {}, "abRecords": {"UIConfig": {"enabledEndPanelV2": true, "indexVariation": 2}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        if (c.campaign != nullptr) TempDir::Write(data / "remote_config.json", c.campaign);
        GameRun run = Play(std::string("tap\npull 1\nrelease\nsteer 0 -1 4\n") + c.step + "\nwait 1\n", 45.0);
        ASSERT_EQ(run.exitCode, 0) << run.log;
        EXPECT_NE(run.log.find("showing rewarded video"), std::string::npos) << run.log;
        std::vector<long long> panel = Numbers(run.log, "after-crash panel: [0-9]+ m, ");
        std::vector<long long> flown = Numbers(run.log, "\\[GameplayHandler\\] collected ");
        std::vector<long long> extra = Numbers(run.log, "coins \\(");
        std::vector<long long> shown = Numbers(run.log, "added by the choice, shown as ");
        ASSERT_EQ(panel.size(), 1u) << run.log;
        ASSERT_EQ(flown.size(), 1u) << run.log;
        ASSERT_EQ(extra.size(), 1u) << run.log;
        ASSERT_EQ(shown.size(), 1u) << run.log;
        ASSERT_GT(panel[0], 0);
        // No gate on this dive: the crash payout is the flight's coins b.
        const long long b = panel[0];
        EXPECT_EQ(flown[0], b + extra[0]) << "the crash coins and the choice's batch";
        EXPECT_EQ(shown[0], b + extra[0]);
        if (std::string(c.step) == "double") {
            EXPECT_EQ(extra[0], b);
        } else {
            // The arrow stands somewhere over x1.2 to x2.
            EXPECT_GE(shown[0] * 10, b * 12) << shown[0];
            EXPECT_LE(shown[0], 2 * b) << shown[0];
        }
        auto base = Transactions("Coin", "DistanceEarning");
        auto rv = Transactions("Coin", "DistanceEarningRV");
        ASSERT_EQ(base.size(), 1u);
        ASSERT_EQ(rv.size(), 1u);
        EXPECT_EQ(base[0]["amount"].get<std::string>(), std::to_string(b));
        EXPECT_EQ(rv[0]["amount"].get<std::string>(), std::to_string(extra[0]));
        // The level reloaded, and the wallet on disk holds every coin reported.
        EXPECT_EQ(Count(run.log, "[Levels] level \"Level_1\" built"), 2) << run.log;
        auto saved = Saved();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->coinsAmount.ToString(), std::to_string(ReportedCoins()));
        EXPECT_EQ(saved->coinsAmount.ToString(), rv[0]["balance"].get<std::string>());
    }
}

TEST_F(GameplayLoopTest, BrokenScriptLinesAreLoggedAndSkipped) {
    GameRun run = Play("tap\nfly to the moon\npull 2\nsteer 0 x 1\nwait 1\n", 12.0);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("line 2 is not a step, skipped"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("line 3 is not a step, skipped"), std::string::npos);
    EXPECT_NE(run.log.find("line 4 is not a step, skipped"), std::string::npos);
    EXPECT_NE(run.log.find("playing 2 steps"), std::string::npos);
    EXPECT_NE(run.log.find("attempt 1, step 2: wait 1"), std::string::npos);
}

// A player whose plane is of the second engine tier: the default script takes the power-launch
// offer on the slingshot screen, watches its video and launches with the bar's boost, attempt
// after attempt; a new player is offered none and the script goes on without it.
TEST_F(GameplayLoopTest, AutoplayTakesThePowerLaunchOnceTheEngineTierOffersIt) {
    GameRun fresh = Autoplay(40.0);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.log;
    EXPECT_NE(fresh.log.find("powerlaunch: no power-launch offer; step skipped"), std::string::npos)
        << fresh.log;
    EXPECT_EQ(fresh.log.find("power launch at boost"), std::string::npos);
    EXPECT_NE(fresh.log.find("the plane left the launch platform"), std::string::npos) << fresh.log;

    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
    Game::Managers::PersistentData record;
    Game::Managers::PersistentData::LevelData level;
    level.engineLevel = 10;  // two tiers of five levels
    level.attemptCount = 4;
    level.currentBestDistance = 150.0f;
    record.levelDatasList = {level};
    record.hasOpenedGameWithPlaneTicketsABOn = true;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Game::Managers::PersistentDataSerializer::Serialize(record, bytes));
    TempDir::Write(data / "PersistentData.data", std::string(bytes.begin(), bytes.end()));
    GameRun run = Autoplay(60.0);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("showing rewarded video 'MasterSlingshot'"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("powerlaunch: the power bar is up"), std::string::npos) << run.log;
    std::smatch boost;
    ASSERT_TRUE(std::regex_search(run.log, boost, std::regex("power launch at boost ([0-9.]+)"))) << run.log;
    EXPECT_GE(std::stof(boost[1].str()), 1.3f) << "let go while the bar is strong";
    EXPECT_NE(run.log.find("the plane left the launch platform"), std::string::npos) << run.log;
}

// The same script in a window: launch, the flight model, the crash, the payout and the second
// attempt come as headless.
TEST(WindowedGameplayTest, TheScriptPlaysInAWindowAsItDoesHeadless) {
    const char* windowed = std::getenv("PLANE_GAME_WINDOWED");
    const char* display = std::getenv("DISPLAY");
    if (windowed == nullptr || display == nullptr || display[0] == '\0') GTEST_SKIP() << "no virtual display";
    TempDir data;
    TempDir::Write(data / "script.txt", kOneFlightAndAnother);
    std::string command = std::string("'") + PLANE_GAME_EXECUTABLE_PATH +
                          "' --seconds 240 --quit-after-script --data-dir '" + data.path().string() +
                          "' --input-script '" + (data / "script.txt").string() + "' --screenshot '" +
                          (data / "shot.png").string() + "' > '" + (data / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    std::string log = TempDir::Read(data / "out.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    EXPECT_NE(log.find("pulled the slingshot to 100%"), std::string::npos) << log;
    auto count = [&log](const std::string& needle) {
        int n = 0;
        for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("[GameplayHandler] the plane left the launch platform; flight model on"), 2) << log;
    EXPECT_EQ(count("[GameplayHandler] crashed at "), 1) << log;
    EXPECT_EQ(count("[GameplayHandler] flag pole on the ground"), 1) << log;
    std::smatch panel, collected;
    ASSERT_TRUE(std::regex_search(log, panel, std::regex("after-crash panel: [0-9]+ m, ([0-9]+) coins")))
        << log;
    ASSERT_TRUE(std::regex_search(log, collected, std::regex("\\[GameplayHandler\\] collected ([0-9]+)")))
        << log;
    EXPECT_EQ(panel[1].str(), collected[1].str());
    EXPECT_EQ(count("[Levels] level \"Level_1\" built"), 2) << log;
    EXPECT_TRUE(std::filesystem::exists(data / "shot.png"));
}

}  // namespace

// A fresh player started at a later level meets popups over the upgrade screen (the survey, the
// unlock-wings offer): the script closes them as a player would and goes on to the pull.
TEST_F(GameplayLoopTest, AutoplayClosesPopupsOverTheTapToFlyButton) {
    GameRun run = Run(20.0, "--dev-tools --level 5 --autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("over the tap-to-fly button"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("no tap-to-fly button came"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("pulled the slingshot"), std::string::npos) << run.log;
}
