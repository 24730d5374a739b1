// The live event's level-end panel: losing pays nothing and keeps event mode; winning plays the
// chest, pays once with the completion already in the save, reports by platform and leaves; a
// completed event pays again only when the event allows it.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Game/Content/Meta/LevelEndEventBuilder.h"
#include "Game/Data/Others/LiveEventData.h"
#include "Game/Managers/LiveEvent/ILiveEventManager.h"
#include "Game/UI/Others/LevelEndEventCollectables.h"
#include "MetaFixture.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace MetaTest {
namespace {

using Engine::BigInteger;
using Game::UI::Others::ChestRewardController;
using Game::UI::Others::LevelEndEventCollectables;

// Plays the live event's level-end panel from its opening to the claim, with a fake event manager
// that writes completion into the same save the panel reads. MakePanel stores the collected flags
// and wires a panel by hand; WinToClaim then runs it until the claim button is usable. Each
// payment is recorded together with the completion state at that moment, which lets the tests
// prove the order of the two. Simulated seconds carry the panel through its animations, so the
// waits must outlast them.
class FakeLiveEvents : public Game::Managers::LiveEvent::ILiveEventManager {
public:
    Game::Data::Others::LiveEventData* data = nullptr;
    Game::Managers::PersistentDataManager* save = nullptr;
    int completions = 0;

    bool EventDataFound() const override { return data != nullptr; }
    Game::Data::Others::LiveEventData* LiveEventData() const override { return data; }
    void CompleteEvent() override {
        ++completions;
        save->CompleteEvent();
        save->Save();
    }
    bool IsEventCompleted() const override { return save->IsEventCompleted(); }
    void EventStarts() override {}
    void OnCollectedTriggerEvents() override {}
    bool CanStartEvent() const override { return true; }
};

class LevelEndEventTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // The event is static, so listeners from an earlier test are removed before a test
        // subscribes its own.
        LevelEndEventCollectables::onEventFinished.Clear();
        MakeUniverses(1, 3);
        Start();
        auto* holder = Engine::GameObject::Create("Event");
        // The event data has to outlive the scene changes that follow, since events.data keeps a
        // plain pointer to it.
        Engine::Object::DontDestroyOnLoad(holder);
        data = holder->AddComponent<Game::Data::Others::LiveEventData>();
        data->key = "spring";
        data->collectablesToWin = 5;
        data->coinsReward = 300;
        // Zero is chosen on purpose: a reward of zero gets neither a row nor a report, while coins
        // and tickets get both.
        data->gemsReward = 0;
        data->ticketsReward = 2;
        events.data = data;
        events.save = manager.get();
        manager->StartNewEvent("spring", Game::Managers::PersistentData::EventData::CoinType::GenericEvent);
        manager->SetIsEvent(true);
        Enter(pool[1]);
        // The completion state is sampled inside the payment callback. Reading it after the claim
        // could not show whether completion came before the payment.
        pays = ChestRewardController::OnGetChestRewardCoinsGemsTickets.Subscribe(
            [this](BigInteger c, int g, int t) {
                // The coin amount is a BigInteger and is kept as text, so a test can compare the
                // whole payment as one tuple.
                paid.emplace_back(c.ToString(), g, t);
                completedWhenPaid.push_back(manager->IsEventCompleted());
            });
    }

    LevelEndEventCollectables* MakePanel(int picked) {
        std::vector<int32_t> flags(5, 0);
        // Sets the first picked flags and never more than five: 4 gives 1, 1, 1, 1, 0, one short
        // of the five needed to win.
        for (int i = 0; i < picked && i < 5; ++i) flags[static_cast<size_t>(i)] = 1;
        manager->SetCollectablesCollected(flags);
        auto* panel = Game::Content::Meta::LevelEndEventBuilder::BuildPanel();
        // This fixture starts no container, so nothing is injected. The four dependencies must be
        // set before the panel runs its first frame.
        panel->liveEventManager = &events;
        panel->persistentDataManager = manager.get();
        panel->scenesManager = scenesManager;
        panel->myAnalyticsManager = &reporter;
        Frames(1);
        return panel;
    }
    /// Shows the panel, plays the chest and opens it; returns once the claim is usable.
    void WinToClaim(LevelEndEventCollectables* panel) {
        panel->Show();
        Seconds(1.6);
        ASSERT_TRUE(panel->button->interactable());
        panel->OpenChest();
        // Three currencies are the longest case: 1 + 3 = 4 s, which leaves 0.6 s to spare.
        Seconds(4.6);  // 1 s, then a second per rewarded currency
        ASSERT_TRUE(panel->claimButton->interactable());
    }
    int Rows(LevelEndEventCollectables* panel) const {
        return panel->rewardContainer->transform()->childCount();
    }

    Game::Data::Others::LiveEventData* data = nullptr;
    FakeLiveEvents events;
    Engine::Subscription pays;
    std::vector<std::tuple<std::string, int, int>> paid;
    std::vector<bool> completedWhenPaid;
};

TEST_F(LevelEndEventTest, FourOfFiveShowsTheLosePanelPaysNothingAndStaysInEventMode) {
    int finished = 0;
    auto sub = LevelEndEventCollectables::onEventFinished.Subscribe([&] { ++finished; });
    auto* panel = MakePanel(4);
    panel->Show();
    // Long enough for a winning panel to have made its chest usable, so a late switch to the win
    // side would show up.
    Seconds(3.0);
    EXPECT_FALSE(panel->win);
    EXPECT_TRUE(panel->losePanel->activeSelf());
    EXPECT_FALSE(panel->winPanel->activeSelf());
    EXPECT_FLOAT_EQ(panel->background->alpha(), 1.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(manager->IsEvent());
    EXPECT_FALSE(manager->IsEventCompleted());
}

TEST_F(LevelEndEventTest, AFirstWinPaysOnceWithTheCompletionAlreadySavedAndLeaves) {
    int finished = 0;
    auto sub = LevelEndEventCollectables::onEventFinished.Subscribe([&] { ++finished; });
    auto* panel = MakePanel(5);
    WinToClaim(panel);
    // Nothing has been claimed yet: event mode ends and the finish event fires on the way to the
    // claim, not because of it.
    EXPECT_FALSE(manager->IsEvent());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Rows(panel), 2);  // coins and tickets; no row for zero gems
    panel->ClaimFunc();
    // The second call stands for a double press and must add no payment.
    panel->ClaimFunc();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0], std::make_tuple(std::string("300"), 0, 2));
    EXPECT_TRUE(completedWhenPaid[0]);
    EXPECT_EQ(events.completions, 1);
    // The reports follow the claim with a delay, coins before tickets, and zero gems leave no
    // entry.
    Seconds(3.6);
    EXPECT_EQ(reporter.transactions,
              (std::vector<Transaction>{{GameItemType::Coin, 300, PlacementType::ChestReward},
                                        {GameItemType::Ticket, 2, PlacementType::ChestReward}}));
    // By now 7.6 s have passed since the claim, and the panel has left the event's level, pool[1],
    // for pool[0].
    Seconds(4.0);
    EXPECT_EQ(scenesManager->GetActiveScenePath(), pool[0]->scenePath);
}

TEST_F(LevelEndEventTest, ACompletedEventPaysAgainOnlyWhenItAllowsIt) {
    // Completes the event directly in the save. The fake reads its answer from there, so the panel
    // sees a completed event although completions stays 0.
    manager->CompleteEvent();
    // All three rewards are now above zero, which is why the refused pass below expects three
    // rows.
    data->gemsReward = 4;
    for (bool again : {false, true}) {
        SCOPED_TRACE(again);
        data->canClaimRewardsMultipleTimes = again;
        paid.clear();
        // A won pass switches event mode off, so each pass turns it on again.
        manager->SetIsEvent(true);
        auto* panel = MakePanel(5);
        if (again) {
            WinToClaim(panel);
            panel->ClaimFunc();
            EXPECT_EQ(paid.size(), 1u);
        } else {
            // When a repeat is refused, the rewards are still shown, but neither the chest nor the
            // claim can be pressed and only continue is left.
            panel->Show();
            Seconds(1.0);
            EXPECT_FALSE(panel->desc->gameObject()->activeSelf());
            EXPECT_EQ(Rows(panel), 3);
            EXPECT_TRUE(panel->continueButton->interactable());
            EXPECT_FALSE(panel->claimButton->interactable());
            EXPECT_FALSE(panel->button->interactable());
            // Waits past the time a chest would need, to show that no payment arrives late.
            Seconds(5.0);
            EXPECT_TRUE(paid.empty());
        }
        // Removes the panel and runs a frame, so the next pass starts without the old one.
        Engine::Object::Destroy(panel->gameObject());
        Frames(1);
    }
}

TEST_F(LevelEndEventTest, ThePremiumRewardIsReportedAsGemsOnlyOnIPhone) {
    data->gemsReward = 3;
    data->coinsReward = 0;
    data->ticketsReward = 0;
    // The first pass completes the event, so the second one could not be claimed without this.
    data->canClaimRewardsMultipleTimes = true;
    for (auto [platform, item] : {std::pair{Engine::RuntimePlatform::IPhonePlayer, GameItemType::Gem},
                                  std::pair{Engine::RuntimePlatform::Android, GameItemType::Skipit}}) {
        // The platform is set before the panel exists. The same 3 gems are reported as Gem on the
        // iPhone and as Skipit on Android; MetaFixture puts the platform back afterwards.
        Engine::Application::SetPlatform(platform);
        reporter.transactions.clear();
        auto* panel = MakePanel(5);
        WinToClaim(panel);
        panel->ClaimFunc();
        Seconds(3.6);
        EXPECT_EQ(reporter.transactions, (std::vector<Transaction>{{item, 3, PlacementType::ChestReward}}));
        Engine::Object::Destroy(panel->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace MetaTest
