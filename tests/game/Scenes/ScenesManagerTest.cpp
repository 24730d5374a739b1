// The scene flow: level indices from the counter and from scene paths, the level's display
// number, the loading bar fed through the activation gate, one scene change at a time, unknown
// scenes, levels with content to download, and the step to the next level with the universe reset
// and the ticket rules.

#include <gtest/gtest.h>

#include <tuple>

#include "../Support/ProgressionFixture.h"
#include "Game/Managers/UI/UIWindowTemplates.h"
#include "Game/UI/Canvases/ProgressBarWindowCanvas.h"
#include "platform/PublisherSdk/RemoteConfigService.h"

namespace ProgressionTest {
namespace {

using Game::Core::Config::ABConfigsHandler;
using Game::UI::Canvases::ProgressBarWindowCanvas;
using Item = ScenesManager::GameItemType;
using Placement = ScenesManager::PlacementType;

class ScenesManagerTest : public ProgressionFixture {
protected:
    std::string Active() const { return Engine::SceneManager::GetActiveScene().path(); }
    // Returns null when no loading window is open, which the tests use to check that the window is
    // gone.
    ProgressBarWindowCanvas* Bar() const {
        Engine::GameObject* window = uiManager->progressBarWindowCanvas();
        return window != nullptr ? window->GetComponent<ProgressBarWindowCanvas>() : nullptr;
    }
    /// Records every analytics report of the scene flow.
    void ListenToReports() {
        // The subscription is kept in a member so that it outlasts this call. The tuples keep the
        // order of the event's arguments, which lets tests compare a whole report at once.
        reportsToken = scenesManager->AnalyticsItemTransactionRequested.Subscribe(
            [this](Item item, double amount, Placement placement) {
                reports.emplace_back(item, amount, placement);
            });
    }
    Engine::Subscription reportsToken;
    std::vector<std::tuple<Item, double, Placement>> reports;
};

TEST_F(ScenesManagerTest, TheCounterWrapsAroundTheRegularLevels) {
    MakeUniverses(2, 6);
    Start();
    // Two universes of six make twelve regular levels, and the index is the counter modulo 12: 11
    // stays 11, 12 starts over at 0, and 30 gives 6.
    for (auto [counter, index] :
         std::vector<std::pair<int, int>>{{0, 0}, {11, 11}, {12, 0}, {13, 1}, {30, 6}}) {
        SetCounter(counter);
        EXPECT_EQ(scenesManager->GetLevelIndexWithCurrentLevelCounter(), index) << "counter " << counter;
    }
    SetCounter(13);
    EXPECT_EQ(scenesManager->GetActiveSceneLevelData(), pool[1])
        << "outside a level: the level of the counter";
    EXPECT_EQ(scenesManager->GetLevelDataWithLevelCounter(14), pool[2]);
}

TEST_F(ScenesManagerTest, TheDisplayedLevelNumberNamesVipAndEventLevels) {
    MakeUniverses(1, 6);
    auto vip1 = MakeLevel("Vip1", LevelTheme::Bank);
    auto vip2 = MakeLevel("Vip2", LevelTheme::Zoo);
    auto event = MakeLevel("Event1", LevelTheme::SweetLand);
    // Appended behind the six regular levels, so the indices 0 to 5 of the pool still mean the
    // regular ones.
    pool.insert(pool.end(), {vip1, vip2, event});
    Start();
    // The VIP list is filled after Start, so both managers are initialised again to take it in.
    // The event level is added after that.
    scenesManager->controlABVIPLevelDatasList = {vip1, vip2};
    scenesManager->Initialize();
    manager->Initialize();
    scenesManager->AddEventSceneData(event);
    EXPECT_TRUE(vip2->IsVIPLevelData());
    EXPECT_TRUE(event->IsEventLevelData());

    // Regular levels are shown counting from one, so index 4 is "5". VIP and event levels are
    // numbered by their place in their own lists.
    Enter(pool[4]);
    EXPECT_EQ(scenesManager->GetActiveLevelID(), "5");
    Enter(vip2);
    EXPECT_EQ(scenesManager->GetActiveLevelID(), "VIP 2");
    EXPECT_TRUE(scenesManager->ActiveSceneIsVIPLevel());
    Enter(event);
    EXPECT_EQ(scenesManager->GetActiveLevelID(), "Event 1");
    EXPECT_TRUE(scenesManager->IsEvent());
    EXPECT_TRUE(scenesManager->ActiveSceneIsEventLevel());
}

TEST_F(ScenesManagerTest, TheLoadingBarFillsToHalfTheLoadThroughTheActivationGate) {
    MakeUniverses(1, 6);
    Start();
    // Spreads the load over several frames, so the bar can be sampled at more than its start and
    // end.
    Engine::SceneManager::SetAsyncLoadFrames(6);
    scenesManager->GoToLoadedLevel(pool[2]);
    ASSERT_NE(Bar(), nullptr) << "the loading window opens at once";
    std::vector<float> seen{Bar()->percentage()};
    // Ends as soon as the level is active; the limit of ten frames keeps a stuck load from hanging
    // the test. The first sample was taken before any frame ran.
    for (int i = 0; i < 10 && Active() != pool[2]->scenePath; ++i) {
        Frames(1);
        if (Bar() != nullptr) seen.push_back(Bar()->percentage());
    }
    EXPECT_EQ(Active(), pool[2]->scenePath);
    ASSERT_GE(seen.size(), 4u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "the bar only moves forward";
    EXPECT_FLOAT_EQ(seen.back(), 0.45f) << "the gate holds at 0.9, half of which is shown";
    EXPECT_NE(Bar(), nullptr) << "the level's own start removes the window";
    Frames(1);
    EXPECT_FALSE(scenesManager->IsChangingScene()) << "the change ends the frame after the scene came in";
}

TEST_F(ScenesManagerTest, ASecondChangeWhileOneRunsWaitsForIt) {
    MakeUniverses(1, 6);
    Start();
    // Records each scene that really came in, in order, so a skipped or repeated load shows up in
    // the comparison.
    std::vector<std::string> loaded;
    auto token = Engine::SceneManager::sceneLoaded.Subscribe(
        [&](Engine::Scene scene, Engine::LoadSceneMode) { loaded.push_back(scene.path()); });
    scenesManager->GoToScene(pool[1]->scenePath, true);
    scenesManager->GoToScene(pool[1]->scenePath, true);  // a double tap
    // This request waits behind the running change and is replaced by the next one, so pool[3]
    // must never appear among the loaded scenes.
    scenesManager->GoToScene(pool[3]->scenePath, false);
    scenesManager->GoToScene(pool[2]->scenePath, true);  // the latest waiting request wins
    Frames(30);
    EXPECT_EQ(loaded, (std::vector<std::string>{pool[1]->scenePath, pool[2]->scenePath}));
    EXPECT_EQ(Active(), pool[2]->scenePath);
    EXPECT_TRUE(log->Contains("is already being loaded; the request is dropped"));
}

TEST_F(ScenesManagerTest, AnUnknownScenePathKeepsTheCurrentScene) {
    MakeUniverses(1, 6);
    Start();
    Enter(pool[0]);
    scenesManager->GoToScene("Scenes/Nowhere", true);
    Frames(10);
    EXPECT_EQ(Active(), pool[0]->scenePath);
    EXPECT_EQ(Bar(), nullptr) << "no loading window for a scene that cannot load";
    // The failed request must not leave the manager marked as changing, or later requests would
    // wait for a change that never ends.
    EXPECT_FALSE(scenesManager->IsChangingScene());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "unknown scene 'Scenes/Nowhere'; staying in"));
    scenesManager->GoToScene(pool[1]->scenePath, false);
    Frames(2);
    EXPECT_EQ(Active(), pool[1]->scenePath) << "later changes still work";
}

TEST_F(ScenesManagerTest, ResettingTheSceneMidChangeNeverBlocksLaterLoads) {
    MakeUniverses(1, 6);
    Start();
    Enter(pool[0]);
    // With 30 frames of loading, the reset after three frames falls in the middle of the change.
    Engine::SceneManager::SetAsyncLoadFrames(30);
    scenesManager->GoToScene(pool[1]->scenePath, true);
    Frames(3);
    scenesManager->ResetScene();
    // Longer than the stopped load would have needed, so a late arrival of pool[1] would be seen
    // here.
    Frames(40);
    EXPECT_EQ(Active(), pool[0]->scenePath) << "the reset scene is what stays";
    EXPECT_EQ(Bar(), nullptr) << "the stopped change's loading window is removed";
    scenesManager->GoToScene(pool[2]->scenePath, false);
    Frames(2);
    EXPECT_EQ(Active(), pool[2]->scenePath);
}

TEST_F(ScenesManagerTest, ALevelWithContentGoesToTheDownloadOrIsDroppedWithoutIt) {
    MakeUniverses(1, 6);
    pool[3]->assetBundleName = "level_pack";
    Start();
    Enter(pool[0]);
    // Nobody listens for unloaded levels yet, so the request has nowhere to go: it is dropped with
    // a warning and the scene stays.
    scenesManager->GoToLevel(pool[3]);
    Frames(5);
    EXPECT_EQ(Active(), pool[0]->scenePath);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "nothing downloads it"));
    LevelPtr asked;
    auto token = ScenesManager::OnTriedToGoToUnloadedLevel.Subscribe([&](LevelPtr level) { asked = level; });
    // With a listener the level is handed over during the call itself, which is why no frame runs
    // before the check.
    scenesManager->GoToLevel(pool[3]);
    EXPECT_EQ(asked, pool[3]);
}

class NextLevelTest : public ScenesManagerTest {
protected:
    // The reports are subscribed last, because scenesManager has to be started first.
    void SetUp() override {
        ScenesManagerTest::SetUp();
        MakeUniverses(2, 6);
        Start();
        ListenToReports();
    }
    /// Finishes the level at flatIndex (the counter pointing at it).
    void FinishLevel(int flatIndex) {
        // The counter and the active scene are set to the same level, as they would be in play.
        // The twelve frames give the next scene time to load.
        SetCounter(flatIndex);
        Enter(pool[static_cast<size_t>(flatIndex)]);
        scenesManager->GoToNextLevel();
        Frames(12);
    }
    // Each upgrade gets a different level, so every analytics amount can be traced to its item.
    // The levels are stored under the scene path of the given level, while the coins have no
    // level.
    void Upgrades(const LevelPtr& level) {
        manager->SetUpgradeLevel(UpgradeType::Slingshot, 7, level->scenePath);
        manager->SetUpgradeLevel(UpgradeType::Engine, 9, level->scenePath);
        manager->SetUpgradeLevel(UpgradeType::Rocket, 2, level->scenePath);
        manager->SetUpgradeLevel(UpgradeType::Income, 4, level->scenePath);
        manager->SetCoinsAmount(Engine::BigInteger(5000), true);
    }
};

TEST_F(NextLevelTest, FinishingALevelMovesTheCounterAndLoadsTheNext) {
    FinishLevel(2);
    EXPECT_EQ(manager->CurrentLevelCounter(), 3);
    EXPECT_EQ(Active(), pool[3]->scenePath);
}

TEST_F(NextLevelTest, TheEndOfAUniverseWithCoinPersistenceKeepsCoinsAndIncome) {
    // Persistence is switched on and marked as delivered by hand, without going through a remote
    // record.
    ABConfigsHandler::persistCoinsConfig.enabled = true;
    ABConfigsHandler::persistCoinsConfigDelivered = true;
    // Counter 5 is the last of the six levels in the first universe, so going on from here
    // completes it.
    SetCounter(5);
    Enter(pool[5]);
    Upgrades(pool[5]);
    scenesManager->GoToNextLevel();
    Frames(12);
    EXPECT_EQ(manager->SlingshotLevel(), 0);
    EXPECT_EQ(manager->EngineLevel(), 0);
    // A rocket that is reset goes to -1, not to 0 like the slingshot and the engine.
    EXPECT_EQ(manager->RocketLevel(), -1);
    EXPECT_EQ(manager->IncomeLevel(), 4);
    EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(5000));
    // The value saved for the finished level is reset as well, not only the current one.
    EXPECT_EQ(manager->GetUpgradeLevel(UpgradeType::Slingshot, pool[5]->scenePath), 0);
    EXPECT_EQ(manager->CurrentLevelCounter(), 6);
    EXPECT_EQ(Active(), pool[6]->scenePath) << "the first level of the next universe";
    ASSERT_GE(reports.size(), 3u);
    // A reset is reported as the negative of what was lost, so a slingshot at level 7 gives -7.
    // The order is slingshot, engine, rocket, and then the ticket.
    EXPECT_EQ(reports[0], std::make_tuple(Item::Slingshot, -7.0, Placement::CompleteUniverse));
    EXPECT_EQ(reports[1], std::make_tuple(Item::Engine, -9.0, Placement::CompleteUniverse));
    EXPECT_EQ(reports[2], std::make_tuple(Item::Rocket, -2.0, Placement::CompleteUniverse));
    EXPECT_EQ(std::get<0>(reports[3]), Item::Ticket) << "no income or coin report";
}

// A default install has no record: its switched-off default must not cost the player the coins.
TEST_F(NextLevelTest, TheEndOfAUniverseWithoutTheRecordKeepsCoinsAndIncome) {
    // The config is static and shared by the tests, so the defaults are verified before the test
    // relies on them.
    ASSERT_FALSE(ABConfigsHandler::persistCoinsConfig.enabled);
    ASSERT_FALSE(ABConfigsHandler::persistCoinsConfigDelivered);
    SetCounter(5);
    Enter(pool[5]);
    Upgrades(pool[5]);
    scenesManager->GoToNextLevel();
    Frames(12);
    EXPECT_EQ(manager->SlingshotLevel(), 0);
    EXPECT_EQ(manager->IncomeLevel(), 4);
    EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(5000));
    EXPECT_EQ(manager->GetUpgradeLevel(UpgradeType::Income, pool[5]->scenePath), 4);
    ASSERT_GE(reports.size(), 4u);
    EXPECT_EQ(std::get<0>(reports[3]), Item::Ticket) << "no income or coin report";
}

TEST_F(NextLevelTest, TheEndOfAUniverseWithADeliveredRecordSwitchedOffZeroesCoinsAndIncome) {
    Platform::PublisherSdk::RemoteConfigService remote;
    // The record goes through Setup this time, so the delivered flag is raised by the real parsing
    // even though the record says false.
    remote.SetABRecord("PersistCoinsConfig", R"({"enabled": false})");
    ABConfigsHandler::Setup(remote);
    ASSERT_TRUE(ABConfigsHandler::persistCoinsConfigDelivered);
    SetCounter(5);
    Enter(pool[5]);
    Upgrades(pool[5]);
    // Overrides the 2 from Upgrades. Negating the total then gives a report of +1, unlike the
    // other resets, which are reported as losses.
    manager->SetRocketLevel(-1);
    scenesManager->GoToNextLevel();
    Frames(12);
    // With persistence switched off by a record, income and coins are zeroed too, which adds two
    // reports behind the usual three.
    EXPECT_EQ(manager->IncomeLevel(), 0);
    EXPECT_EQ(manager->GetCoinsAmount(), Engine::BigInteger(0));
    ASSERT_GE(reports.size(), 5u);
    EXPECT_EQ(reports[2], std::make_tuple(Item::Rocket, 1.0, Placement::CompleteUniverse))
        << "a rocket total of -1 is reported as 1";
    EXPECT_EQ(reports[3], std::make_tuple(Item::Income, -4.0, Placement::CompleteUniverse));
    EXPECT_EQ(reports[4], std::make_tuple(Item::Coin, -5000.0, Placement::CompleteUniverse));
}

TEST_F(NextLevelTest, TicketsAreAddedByTheRulesOfTheTicketsRecord) {
    auto& tickets = ABConfigsHandler::planeTicketsConfig;
    tickets.maxTickets = 20;
    // Starting at 3 separates adding from refilling: adding the maximum gives 3 + 20 = 23, while
    // refilling would give 20.
    manager->SetPlaneTicketsAmount(Engine::BigInteger(3));
    FinishLevel(0);
    EXPECT_EQ(manager->PlaneTicketsAmount(), Engine::BigInteger(23))
        << "the first level adds the full maximum";
    EXPECT_EQ(reports.back(), std::make_tuple(Item::Ticket, 20.0, Placement::CompleteLevel));
    FinishLevel(1);
    EXPECT_EQ(manager->PlaneTicketsAmount(), Engine::BigInteger(33)) << "later levels add 10";

    tickets.refillToMaxPlaneTicketsAfterCompletingLevel = true;
    // Already above the maximum of 20, so the refill adds nothing, yet a report with the amount 0
    // is still sent.
    manager->SetPlaneTicketsAmount(Engine::BigInteger(25));
    FinishLevel(2);
    EXPECT_EQ(manager->PlaneTicketsAmount(), Engine::BigInteger(25)) << "never lowered to the maximum";
    EXPECT_EQ(reports.back(), std::make_tuple(Item::Ticket, 0.0, Placement::CompleteLevel));
    // The refill reports only what it adds: 20 - 4 = 16.
    manager->SetPlaneTicketsAmount(Engine::BigInteger(4));
    FinishLevel(3);
    EXPECT_EQ(manager->PlaneTicketsAmount(), Engine::BigInteger(20));
    EXPECT_EQ(reports.back(), std::make_tuple(Item::Ticket, 16.0, Placement::CompleteLevel));
}

TEST_F(NextLevelTest, TheLastLevelOfAllLeadsBackToTheFirst) {
    // Index 11 is the last of the twelve levels. The counter itself goes on to 12 and is not
    // reset; only the level index wraps around to 0.
    FinishLevel(11);
    EXPECT_EQ(manager->CurrentLevelCounter(), 12);
    EXPECT_EQ(Active(), pool[0]->scenePath);
}

}  // namespace
}  // namespace ProgressionTest
