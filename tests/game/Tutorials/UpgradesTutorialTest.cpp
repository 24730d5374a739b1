// The upgrades tutorial: which card it points at, the pointer's turn, and how often it opens per
// level set-up.

#include <gtest/gtest.h>

#include <map>

#include "Game/UI/Panel/Upgrades/UpgradesPanel.h"
#include "Game/UI/Tutorials/UpgradesTutorial/UpgradesTutorial.h"
#include "TutorialsFixture.h"
#include "UI/Popups/Tutorials/TutorialPointerPopup.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace TutorialsTest {
namespace {

using Game::Managers::Upgrades::UpgradeType;
using Game::UI::Tutorials::UpgradesTutorial::UpgradesTutorial;
using Game::UI::Tutorials::UpgradesTutorial::Config::TutorialPointerAnimationType;
using ::UI::Popups::Tutorials::TutorialPointerPopup;
using BigInteger = Engine::BigInteger;

// The generator has a fixed seed, so the 2000 draws come out the same on each run and the
// tolerances below cannot fail by chance. Slingshot and Income tie at 100, Engine costs one more,
// and Rocket is cheapest of all but is not a card, so a pick by price alone would choose it.
TEST(UpgradesTutorialPick, EqualLowestPricesArePickedEvenlyAndADearerCardNever) {
    Engine::RandomStream random(7);
    const UpgradesTutorial::Affordable affordable = {{UpgradeType::Slingshot, BigInteger(100)},
                                                     {UpgradeType::Engine, BigInteger(101)},
                                                     {UpgradeType::Income, BigInteger(100)},
                                                     {UpgradeType::Rocket, BigInteger(10)}};
    std::map<UpgradeType, int> picks;
    // PickCheapest returns an optional; dereferencing it is allowed here because the list holds
    // eligible cards. The tie is broken afresh on each call from the shared random stream, which
    // is why both cards turn up.
    for (int i = 0; i < 2000; ++i) ++picks[*UpgradesTutorial::PickCheapest(affordable, random)];
    // count() asks without adding an entry, whereas operator[] would insert a zero. Two tied cards
    // over 2000 draws give about 1000 each, and the margin of 100 is more than four standard
    // deviations (about 22).
    EXPECT_EQ(picks.count(UpgradeType::Engine), 0u);
    EXPECT_EQ(picks.count(UpgradeType::Rocket), 0u) << "only the three card upgrades count";
    EXPECT_NEAR(picks[UpgradeType::Slingshot], 1000, 100);
    EXPECT_NEAR(picks[UpgradeType::Income], 1000, 100);
    // With no candidates the result is empty, so a caller has to test it before using the value.
    EXPECT_FALSE(UpgradesTutorial::PickCheapest({}, random).has_value());
}

class UpgradesTutorialTest : public TutorialsFixture {
protected:
    // The base set-up creates the tutorials configuration that is filled here. The frame, the
    // panel and the tutorial's dependencies follow, and StartListening comes last because it looks
    // at the configuration record when it is called.
    void SetUp() override {
        TutorialsFixture::SetUp();
        auto& config = configs.tutorials->UpgradesTutorialConfig.emplace();
        config.Enabled = true;
        config.DelayToShowTutorialInSeconds = 1.0f;
        config.UpgradesCountToStopShowing = 3;
        // Zero replays still allows the first showing, so one pointer is expected per level
        // set-up.
        config.ReplayTutorialCountPerFlight = 0;
        config.PointerAnimationType = TutorialPointerAnimationType::Tap;
        BuildToolsFrame();
        Enter(pool[0]);
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::RectTransform>();
        canvas->AddComponent<Engine::UI::Canvas>();
        auto* panelObject = Engine::GameObject::Create("UpgradesPanel", canvas->transform());
        panelObject->AddComponent<Engine::UI::RectTransform>();
        panel = panelObject->AddComponent<Game::UI::Panel::Upgrades::UpgradesPanel>();
        panel->Open();
        // A single affordable card leaves the random tie-break no choice, which lets a test name
        // the chosen upgrade.
        upgrades.affordable = {{UpgradeType::Slingshot, BigInteger(100)}};
        tutorial = Engine::GameObject::Create("UpgradesTutorial")->AddComponent<UpgradesTutorial>();
        tutorial->upgradesPanel = panel;
        tutorial->uiFrame = frame;
        tutorial->remoteConfigsManager = &configs;
        tutorial->persistentDataManager = manager.get();
        tutorial->upgradesManager = &upgrades;
        tutorial->StartListening();
    }
    // Asks the frame rather than the tutorial, so the checks depend on the popup being visible and
    // not on what the tutorial believes.
    bool PointerShown() const { return frame->IsVisible<TutorialPointerPopup>(); }

    Game::UI::Panel::Upgrades::UpgradesPanel* panel = nullptr;
    UpgradesTutorial* tutorial = nullptr;
};

// The delay is 1.0 s: nothing may show after 0.9 s, and the pointer has to be there after 1.1 s.
TEST_F(UpgradesTutorialTest, ReplayCountZeroOpensOnePointerPerSetUpTurnedForTapping) {
    LevelSetUp();
    Seconds(0.9);
    EXPECT_FALSE(PointerShown());
    Seconds(0.2);
    ASSERT_TRUE(PointerShown());
    EXPECT_EQ(tutorial->chosenUpgrade(), UpgradeType::Slingshot);
    EXPECT_FLOAT_EQ(tutorial->GetPointerAngle(), -160.0f);
    // A press closes it; the close reconsiders, but the count is spent for this set-up.
    Tap();
    Seconds(0.2);
    EXPECT_FALSE(PointerShown());
    // Two more seconds are twice the delay, so a pointer scheduled by the close would have
    // appeared by now.
    Seconds(2.0);
    EXPECT_FALSE(PointerShown());
    EXPECT_EQ(tutorial->shownCount(), 1);
    // The next set-up points again.
    LevelSetUp();
    Seconds(1.1);
    EXPECT_TRUE(PointerShown());

    // The angle is worked out from the configuration at the call, so changing the animation type
    // takes effect without another level set-up.
    configs.tutorials->UpgradesTutorialConfig->PointerAnimationType = TutorialPointerAnimationType::Point;
    EXPECT_FLOAT_EQ(tutorial->GetPointerAngle(), 0.0f);
}

// By the second check more than 1.6 s have passed since the set-up, but only 0.8 s since the tap.
// The last 0.3 s bring the time after the tap to 1.1 s, past the full delay.
TEST_F(UpgradesTutorialTest, ATouchDuringTheDelayRestartsTheFullDelay) {
    LevelSetUp();
    Seconds(0.8);
    Tap();
    Seconds(0.8);
    EXPECT_FALSE(PointerShown());
    Seconds(0.3);
    EXPECT_TRUE(PointerShown());
}

TEST_F(UpgradesTutorialTest, NothingAffordableSchedulesNothingAndLeavingIdleCancels) {
    upgrades.affordable.clear();
    LevelSetUp();
    Seconds(2.0);
    EXPECT_FALSE(PointerShown());
    EXPECT_FALSE(tutorial->isWaitingToShowTutorial());
    upgrades.affordable = {{UpgradeType::Engine, BigInteger(50)}};
    // Entering Idle looks for an affordable card again, so the card added after the set-up is
    // noticed without another set-up signal. Going on to Launch within the delay drops the waiting
    // pointer.
    State(GameState::Loading, GameState::Idle);
    EXPECT_TRUE(tutorial->isWaitingToShowTutorial());
    State(GameState::Idle, GameState::Launch);
    Seconds(2.0);
    EXPECT_FALSE(PointerShown());
}

TEST_F(UpgradesTutorialTest, ReachingTheStopCountEndsItForTheScene) {
    LevelSetUp();
    // Level 3 equals UpgradesCountToStopShowing, so reaching the limit is enough. The level is
    // stored for the active scene's path, and it is raised after the set-up has begun the delay,
    // so the pending pointer has to be held back too.
    manager->SetUpgradeLevel(UpgradeType::Slingshot, 3, scenesManager->GetActiveScenePath());
    EXPECT_FALSE(tutorial->ShouldTryToShowTutorial());
    Seconds(2.0);
    EXPECT_FALSE(PointerShown());
    LevelSetUp();
    Seconds(2.0);
    EXPECT_FALSE(PointerShown());
}

TEST_F(UpgradesTutorialTest, AConfigurationWithoutItsRecordNeverListens) {
    // Only the optional record is emptied; the configuration object itself stays. StartListening
    // has to cope with that, and it leaves the component without listeners, so later signals do
    // not reach it.
    configs.tutorials->UpgradesTutorialConfig.reset();
    auto* other = Engine::GameObject::Create("Other")->AddComponent<UpgradesTutorial>();
    other->remoteConfigsManager = &configs;
    other->StartListening();
    EXPECT_FALSE(other->isListening());
}

}  // namespace
}  // namespace TutorialsTest
