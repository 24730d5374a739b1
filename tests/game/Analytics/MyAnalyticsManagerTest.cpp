// The analytics sink: which funnel steps a flight and an upgrade send, the level-achieved events,
// and how item transactions are named and placed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Signals/CollectCoinsPressedSignal.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/UI/Buttons/Others/UniversesMapButtons.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/qmr/EventTokens.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "game/PersistentData/PersistentDataManagerFixture.h"
#include "platform/PublisherSdk/LocalPublisherSdk.h"

namespace {

using Game::Managers::Analytics::MyAnalyticsManager;
using Game::Managers::Upgrades::UpgradeType;
using Game::Others::Others::GameItemType;
using Game::Others::Others::PlacementType;

// Runs the analytics component against a real data manager in a temporary folder and the local
// SDK, whose recorded events the tests read back. Signals, static events, the frame loop and the
// SDK are shared by the whole process, so SetUp resets them before anything subscribes.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Halvorn::SignalHub::SignalHub::Reset();
        Game::Core::GameBehaviour::ResetStaticEvents();
        Sdk().Reset();
        Engine::Debug::SetConsoleEnabled(false);
        manager = std::make_unique<Game::Managers::PersistentDataManager>(services, dir.path().string());
        manager->Initialize();
        object = Engine::GameObject::Create("Analytics");
        analytics = object->AddComponent<MyAnalyticsManager>();
        // The dependencies are assigned by hand, before the subscription and before the first
        // tick.
        analytics->persistentDataManager = manager.get();
        analytics->attributionEventTokens = std::make_shared<Game::qmr::EventTokens>();
        // A single token, for level 15. The finish test expects its third string, "and15", as the
        // event name sent to attribution.
        analytics->attributionEventTokens->tokens = {{"level_achieved_15", "ios15", "and15"}};
        analytics->SubscribeToEvents();
        // The first tick runs the component's start, which sends the app_open steps. The reset
        // after it drops them, so each test begins with no records.
        Engine::FrameLoop::Tick(1.0 / 60.0);
        Sdk().LocalAnalytics().Reset();
    }
    void TearDown() override {
        // Destroyed here, while the manager it points to is still alive; the fixture's members go
        // only after TearDown.
        Engine::Object::DestroyImmediate(object);
        Sdk().Reset();
        Engine::FrameLoop::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }
    static Platform::PublisherSdk::LocalPublisherSdk& Sdk() {
        return Platform::PublisherSdk::LocalPublisherSdk::Instance();
    }
    // Returns the records of one kind in the order they were sent. A record without the "record"
    // key reads as an empty string and does not match.
    std::vector<nlohmann::json> Records(const std::string& kind) const {
        std::vector<nlohmann::json> found;
        for (const auto& r : Sdk().LocalAnalytics().Records())
            if (r.value("record", "") == kind) found.push_back(r);
        return found;
    }
    // Lists the step names sent to one funnel, oldest first, so comparisons check order as well as
    // content.
    std::vector<std::string> Steps(const std::string& funnel) const {
        std::vector<std::string> steps;
        for (const auto& r : Records("funnel_step"))
            if (r.value("funnel", "") == funnel) steps.push_back(r.value("stepName", ""));
        return steps;
    }

    // Members are destroyed in reverse order, so the manager goes before the services and the
    // folder it was built with.
    TempDir dir;
    PersistentDataTest::FakeServices services;
    std::unique_ptr<Game::Managers::PersistentDataManager> manager;
    Engine::GameObject* object = nullptr;
    MyAnalyticsManager* analytics = nullptr;
};

TEST_F(AnalyticsTest, OnlyTheFirstThreeLevelsSendFlightSteps) {
    // The counter is zero-based and the level id is one more: counter 2 gives "flight_3", while
    // counter 3 is level 4 and sends no steps.
    struct Case {
        int counter;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {0, {"flight_1", "flight_1_double"}}, {2, {"flight_3", "flight_3_double"}}, {3, {}},  // level id 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        Sdk().LocalAnalytics().Reset();
        manager->SetCurrentLevelCounter(c.counter);
        Game::UI::Handlers::Others::PlaneDragHandler::onLaunchedPlane.Invoke();
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::CollectCoinsPressedSignal>().Dispatch(
            Game::Signals::CollectCoinsPressType::Double);
        EXPECT_EQ(Steps("upgrade_funnel"), c.steps);
        // The game_started event is not limited to the first levels: counter 3 still sends one,
        // with level 4.
        ASSERT_EQ(Records("game_started").size(), 1u);
        EXPECT_EQ(Records("game_started")[0]["level"], c.counter + 1);
    }
}

TEST_F(AnalyticsTest, AFinishOnATrackedLevelSendsLevelAchievedToTheRightProviders) {
    // Counter 14 is level 15, which has a token, so it goes to attribution under the token and to
    // product analytics under its plain name. Counter 19 is level 20, tracked but without a token,
    // so only product analytics gets it. Counter 15 is level 16, which is not tracked.
    struct Case {
        int counter;
        std::vector<std::pair<std::string, std::string>> sent;  // name, provider
    };
    const Case cases[] = {
        {14, {{"and15", "Attribution"}, {"level_achieved_15", "ProductAnalytics"}}},
        {19, {{"level_achieved_20", "ProductAnalytics"}}},  // no token for it
        {15, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        Sdk().LocalAnalytics().Reset();
        manager->SetCurrentLevelCounter(c.counter);
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::PlaneReachedFinishLineSignal>().Dispatch(800);
        std::vector<std::pair<std::string, std::string>> sent;
        for (const auto& r : Records("custom_event"))
            if (r.contains("providers")) sent.emplace_back(r["name"], r["providers"][0]);
        EXPECT_EQ(sent, c.sent);
        auto finished = Records("game_finished");
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_TRUE(finished[0]["success"]);
        EXPECT_TRUE(finished[0]["properties"]["is_new_record"]);
        EXPECT_EQ(finished[0]["score"], 800);
    }
}

TEST_F(AnalyticsTest, UpgradeStepsStopAtTheirCardLevels) {
    // Without an upgrades service every card reads tier 0, card level 1.
    manager->SetCurrentLevelCounter(0);
    // On level 1 with card level 1 this gives "flight_1_upgrade_Engine_1". The rocket changes
    // below add nothing to that funnel.
    analytics->OnUpgradeLevelChanged(UpgradeType::Engine);
    // The stored rocket level is zero-based like the level counter: 2 is card level 3, which sends
    // "upgrade_rocket_3".
    manager->SetRocketLevel(2);
    analytics->OnUpgradeLevelChanged(UpgradeType::Rocket);
    manager->SetRocketLevel(8);  // card level 9
    analytics->OnUpgradeLevelChanged(UpgradeType::Rocket);
    EXPECT_EQ(Steps("upgrade_funnel"), std::vector<std::string>{"flight_1_upgrade_Engine_1"});
    EXPECT_EQ(Steps("meta_funnel"), std::vector<std::string>{"upgrade_rocket_3"});
}

TEST_F(AnalyticsTest, ItemTransactionsAreNamedPlacedAndDirected) {
    // Sets the balance that the first record, the gem transaction, has to report.
    manager->SetGems(Engine::BigInteger(7));
    // An amount of zero is recorded as "Out"; only amounts above zero in this test come out as
    // "In".
    analytics->OnItemTransaction(GameItemType::Gem, 0.0, PlacementType::ShopGemIAP);
    // The item name does not always follow the upgrade type: GoldenWings is expected as
    // "Slingshot", placed under "ShopGemRV", while Income bought with gems keeps its name and gets
    // "IncomeGem".
    analytics->OnCardItemTransaction(UpgradeType::GoldenWings, MyAnalyticsManager::BuyType::RV);
    analytics->OnCardItemTransaction(UpgradeType::Income, MyAnalyticsManager::BuyType::GEM);
    // The sign becomes the direction, so -1 is recorded as amount "1" going "Out". The placement
    // text is matched by case: "doubleCoins" gives "DistanceEarningRV", but "DoubleCoins" on the
    // next line gives "None".
    analytics->OnSkipitItemTransactionToCard(-1, "doubleCoins");
    analytics->OnSkipitItemTransactionToCard(-1, "DoubleCoins");
    analytics->OnItemTransaction(GameItemType::Ticket, 3.0, PlacementType::DailyVIP);
    struct Row {
        const char *item, *category, *amount, *direction, *placement;
    };
    // One row per call above, in the same order. Amounts are compared as text, without sign or
    // decimals.
    const Row expected[] = {
        {"Gem", "hard_currency", "0", "Out", "ShopGemIAP"},
        {"Slingshot", "persistent", "1", "In", "ShopGemRV"},
        {"Income", "persistent", "1", "In", "IncomeGem"},
        {"Skipit", "consumable", "1", "Out", "DistanceEarningRV"},
        {"Skipit", "consumable", "1", "Out", "None"},
        {"Ticket", "unknown", "3", "In", "DailyVIP"},
    };
    auto records = Records("item_transaction");
    // A missing or extra record stops the test here, before the loop indexes both lists together.
    ASSERT_EQ(records.size(), std::size(expected));
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i]["itemName"], expected[i].item);
        EXPECT_EQ(records[i]["itemCategory"], expected[i].category);
        EXPECT_EQ(records[i]["amount"], expected[i].amount);
        EXPECT_EQ(records[i]["direction"], expected[i].direction);
        EXPECT_EQ(records[i]["placement"], expected[i].placement);
    }
    EXPECT_EQ(records[0]["balance"], "7");
}

// The map's open and back buttons reach the meta funnel while the sink is enabled, and nothing
// after it is disabled.
TEST_F(AnalyticsTest, TheUniversesMapButtonsStepTheMetaFunnel) {
    using Game::UI::Buttons::Others::OpenUniversesCanvasButton;
    using Game::UI::Buttons::Others::UniversesCanvasBackButton;
    // The events are static, so they can be raised without creating a button.
    OpenUniversesCanvasButton::onPressed.Invoke(nullptr);
    UniversesCanvasBackButton::onPressed.Invoke(nullptr);
    EXPECT_EQ(Steps("meta_funnel"), (std::vector<std::string>{"universe_button", "universe_back_button"}));
    // Deactivating the object has to end its subscriptions; the two presses that follow must leave
    // the step count at 2.
    object->SetActive(false);
    OpenUniversesCanvasButton::onPressed.Invoke(nullptr);
    UniversesCanvasBackButton::onPressed.Invoke(nullptr);
    EXPECT_EQ(Steps("meta_funnel").size(), 2u);
}

TEST_F(AnalyticsTest, StartOpensTheThreeFunnels) {
    Sdk().LocalAnalytics().Reset();
    // The fixture's own component already started during SetUp, so the records seen here come from
    // this second one. It needs no data manager or tokens, as only its start is exercised.
    auto* other = Engine::GameObject::Create("Analytics2")->AddComponent<MyAnalyticsManager>();
    Engine::FrameLoop::Tick(1.0 / 60.0);
    std::vector<std::string> funnels;
    for (const auto& r : Records("funnel_step"))
        funnels.push_back(r["funnel"].get<std::string>() + ":" + r.value("stepName", ""));
    // The order in which the funnels open is checked too, not just their names.
    EXPECT_EQ(funnels, (std::vector<std::string>{"upgrade_funnel:app_open", "meta_funnel:app_open",
                                                 "event_funnel:app_open"}));
    // TearDown destroys only the fixture's object, so this one has to be removed here.
    Engine::Object::DestroyImmediate(other->gameObject());
}

}  // namespace
