/*
 * Checks a seasonal event from the remote record to the panels that show it. SetUp writes the
 * record, and StartManager offers one matching event and calls ChooseEvent, which joins the
 * record's numbers to that event and moves the save game to its key. The intro panel then asks the
 * manager whether the event can still start and reaches the screen through the panel queue. Since
 * the record is read when an event is chosen, a test changes it before it starts a manager.
 */
#include "Game/Data/Others/LiveEventData.h"
#include "Game/Managers/LiveEvent/LiveEventManager.h"
#include "Game/Managers/PanelQueue/PanelQueueManager.h"
#include "LiveOpsFixture.h"
#include "QMR/LiveEvents/HalloweenPanelView.h"
#include "QMR/LiveEvents/LiveEventHandler.h"
#include "QMR/LiveEvents/LiveEventTimeLeftButtonView.h"
#include "engine/UI/Button.h"

using namespace LiveOpsTest;
using Game::Core::Config::ABConfigsHandler;
using Game::Managers::LiveEvent::LiveEventManager;
using QMR::LiveEvents::LiveEventTimeLeftButtonView;

namespace {

class LiveEventTest : public LiveOpsFixture {
protected:
    // The finish date less 14 days gives a start on 24 February at 12:00 UTC. The fixture's clock
    // stands at 1 March 09:00 UTC, so the event is running when a test begins.
    void SetUp() override {
        LiveOpsFixture::SetUp();
        auto& config = ABConfigsHandler::seasonalEventConfig;
        config.enabled = true;
        config.eventKey = "spring";
        config.finishDate = "2027-03-10T12:00:00Z";
        config.eventDurationInDays = 14;
        config.collectablesToWin = 5;
    }
    // Makes a new manager with a single event, "spring", on each call. The save and the event list
    // must be filled before ChooseEvent, which is called by hand, so no frame is needed before the
    // result can be read.
    LiveEventManager* StartManager() {
        auto* root = Engine::GameObject::Create("Managers");
        auto* data = root->AddComponent<Game::Data::Others::LiveEventData>();
        data->key = "spring";
        data->coinType = Game::Data::Others::LiveEventData::CoinType::SpecificEvent;
        auto* manager = root->AddComponent<LiveEventManager>();
        manager->persistentDataManager = &Save();
        manager->liveEventsDatas.push_back(data);
        manager->ChooseEvent();
        return manager;
    }
};

}  // namespace

TEST_F(LiveEventTest, CountdownTextsAndGauge) {
    // Days are rounded up, so 9.2 days read as 10. A full day still counts in days; below that the
    // text changes to hours, minutes and seconds.
    EXPECT_EQ(LiveEventTimeLeftButtonView::TimeLeftText(9.2 * 86400), "10 days left");
    EXPECT_EQ(LiveEventTimeLeftButtonView::TimeLeftText(86400), "1 day left");
    EXPECT_EQ(LiveEventTimeLeftButtonView::TimeLeftText(2 * 3600 + 5 * 60 + 9), "02:05:09");
    EXPECT_EQ(LiveEventTimeLeftButtonView::TimeLeftText(0), "Finished");
    Engine::DateTime finish = Utc(2027, 3, 24);
    Engine::DateTime start = finish.AddSeconds(-14 * 86400.0);
    // The gauge is the share of time left: with 9.2 of 14 days to go, 4.8 have passed, and 1 - 4.8
    // / 14 is about 0.657.
    EXPECT_NEAR(LiveEventTimeLeftButtonView::Gauge(start, finish, finish.AddSeconds(-9.2 * 86400)),
                1 - 4.8 / 14, 1e-4);
    // Before the start the share would exceed 1, so it is held at 1.
    EXPECT_FLOAT_EQ(LiveEventTimeLeftButtonView::Gauge(start, finish, start.AddSeconds(-60)), 1);
}

TEST_F(LiveEventTest, ChosenEventTakesTheRemoteNumbersAndANewKeyStartsClean) {
    // Leaves a finished older event with three collectables in the file, so that each later check
    // shows something being replaced or cleared.
    Save().StartNewEvent("halloween", Game::Data::Others::LiveEventData::CoinType::GenericEvent);
    Save().SetCollectablesCollected({1, 1, 1});
    Save().CompleteEvent();
    Save().Save();
    auto* manager = StartManager();
    ASSERT_TRUE(manager->EventDataFound());
    EXPECT_EQ(manager->LiveEventData()->collectablesToWin, 5);
    EXPECT_EQ(Save().GetEventKey(), "spring");
    EXPECT_TRUE(Save().CollectablesCollected().empty());
    EXPECT_FALSE(manager->IsEventCompleted());
    // Read back from the file, so choosing a new event must have saved it and not just changed it
    // in memory.
    EXPECT_EQ(FileRecord().eventData.eventKey, std::optional<std::string>("spring"));
}

TEST_F(LiveEventTest, CompletionIsSavedAndTheEventEndsAtItsFinishDate) {
    auto* manager = StartManager();
    EXPECT_TRUE(manager->CanStartEvent());
    manager->CompleteEvent();
    // No save is asked for here: CompleteEvent writes the file itself.
    EXPECT_TRUE(FileRecord().eventData.completed);
    Engine::Clock::SetLocal(Local(2027, 3, 10, 13, 0, 1));  // 12:00:01 UTC
    EXPECT_FALSE(manager->CanStartEvent());
}

// Each StartManager call reads the record as it stands at that moment, so the three cases do not
// affect one another.
TEST_F(LiveEventTest, UnreadableFinishDateOrUnknownKeyLeavesTheEventOff) {
    ABConfigsHandler::seasonalEventConfig.finishDate = "next spring";
    EXPECT_FALSE(StartManager()->EventDataFound());
    ABConfigsHandler::seasonalEventConfig.finishDate = "2027-03-10T12:00:00";
    EXPECT_TRUE(StartManager()->EventDataFound());  // no zone: universal time
    ABConfigsHandler::seasonalEventConfig.eventKey = "winter";
    // The date is readable here, but the sole event on offer has the key "spring", so "winter"
    // finds no match.
    EXPECT_FALSE(StartManager()->EventDataFound());
}

TEST_F(LiveEventTest, CanvasPlacementFollowsTheLevelAndTheFirstLevelsBestDistance) {
    using QMR::LiveEvents::LiveEventHandler;
    // The first number must reach the second: 3 against 3 is enough, 2 against 3 is not.
    EXPECT_TRUE(LiveEventHandler::ShouldPlace(3, 3, false, 0, -1));
    EXPECT_FALSE(LiveEventHandler::ShouldPlace(2, 3, false, 0, -1));
    EXPECT_TRUE(LiveEventHandler::ShouldPlace(0, 3, true, 0, -1));  // event or VIP level
    EXPECT_TRUE(LiveEventHandler::ShouldPlace(0, -1, false, 0, -1));
    // With the level reached, the best distance must also reach its limit: 499 falls short of 500,
    // while exactly 500 passes.
    EXPECT_FALSE(LiveEventHandler::ShouldPlace(5, 3, false, 499, 500));
    EXPECT_TRUE(LiveEventHandler::ShouldPlace(5, 3, false, 500, 500));
}

TEST_F(LiveEventTest, TheIntroIsQueuedOncePerEventAndCannotStartAFinishedEvent) {
    auto* manager = StartManager();
    Engine::GameObject::Create("Queue")->AddComponent<Game::Managers::PanelQueue::PanelQueueManager>();
    // Stands for one scene start. The manager is set before the frames run, and three frames give
    // the panel time to enter the queue and be opened by it.
    auto start = [&] {
        auto* intro =
            Engine::GameObject::Create("Intro")->AddComponent<QMR::LiveEvents::HalloweenPanelView>();
        intro->liveEventManager = manager;
        Tick(3);
        return intro;
    };
    auto* intro = start();
    EXPECT_TRUE(intro->IsOpen());
    // The flag's name is the event key followed by "Shwon", so another event has a flag of its
    // own. The spelling is part of the stored key; changing it would make players see the intro
    // again.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("springShwon"), 1);
    // Midnight local is 23:00 UTC on 10 March, eleven hours after the finish.
    Engine::Clock::SetLocal(Local(2027, 3, 11));
    intro->PlayEvent();  // over: it only closes
    EXPECT_FALSE(intro->IsOpen());
    EXPECT_FALSE(start()->IsOpen());  // the second start: not queued again
}

TEST_F(LiveEventTest, ThePlayButtonWorksOnlyWithAnEventLevelToGoTo) {
    auto* manager = StartManager();
    Engine::GameObject::Create("Queue")->AddComponent<Game::Managers::PanelQueue::PanelQueueManager>();
    for (bool withLevel : {false, true}) {
        // The first round marks the intro as shown; without this the second panel would not be
        // queued.
        Engine::PlayerPrefs::DeleteKey("springShwon");
        manager->LiveEventData()->eventLevelData =
            withLevel ? std::make_shared<Game::Data::LevelData>() : std::shared_ptr<Game::Data::LevelData>();
        Engine::GameObject* go = Engine::GameObject::Create("Intro");
        // Kept inactive until the button is wired, so the panel finds it when it wakes.
        go->SetActive(false);
        auto* intro = go->AddComponent<QMR::LiveEvents::HalloweenPanelView>();
        intro->liveEventManager = manager;
        intro->playButton =
            Engine::GameObject::Create("Play", go->transform())->AddComponent<Engine::UI::Button>();
        go->SetActive(true);
        Tick(3);
        ASSERT_TRUE(intro->IsOpen()) << withLevel;
        EXPECT_EQ(intro->playButton->interactable(), withLevel);
        // Closed and destroyed before the next round, which then starts with no panel of this
        // round on screen.
        intro->Close();
        Engine::GameObject::DestroyImmediate(go);
        Tick();
    }
}
