// The drag-to-launch and flight-controls tutorials: their installers, when the hand and the hint
// show, what cancels them, and when they stop for good.

#include <gtest/gtest.h>

#include <optional>

#include "Game/Data/LevelData.h"
#include "Game/Signals/BackToUpgradesPressedSignal.h"
#include "Game/Signals/JoystickInteractedSignal.h"
#include "Game/Signals/OutOfTicketsScreenVisibilityChangedSignal.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Game/UI/Tutorials/DragToLaunchTutorial/DragToLaunchTutorial.h"
#include "Game/UI/Tutorials/DragToLaunchTutorial/DragToLaunchTutorialInstaller.h"
#include "Game/UI/Tutorials/FlightControlsTutorial/FlightControlsTutorial.h"
#include "Game/UI/Tutorials/FlightControlsTutorial/FlightControlsTutorialInstaller.h"
#include "TutorialsFixture.h"
#include "UI/Popups/Tutorials/TutorialDragToLaunchPopup.h"
#include "UI/Popups/Tutorials/TutorialJoystickPopup.h"

namespace TutorialsTest {
namespace {

using Game::UI::Handlers::Others::PlaneDragHandler;
using Game::UI::Tutorials::DragToLaunchTutorial::DragToLaunchTutorial;
using Game::UI::Tutorials::DragToLaunchTutorial::DragToLaunchTutorialInstaller;
using Game::UI::Tutorials::FlightControlsTutorial::FlightControlsTutorial;
using Game::UI::Tutorials::FlightControlsTutorial::FlightControlsTutorialInstaller;
using ::UI::Popups::Tutorials::TutorialDragToLaunchPopup;
using ::UI::Popups::Tutorials::TutorialJoystickPopup;

// Asks the two installers which configurations they accept, then runs each tutorial through game
// states, signals and simulated seconds. The result is read from the UI frame, where the hand or
// the hint is visible or not. Both fixtures fill their config record and build the frame before
// creating a tutorial; the drag tutorial is made in SetUp, while the flight tests call Make
// themselves so they can change the level or the tier first. A tutorial holds plain pointers to
// the fixture's manager, configs and frame, so it is released before the base tears down.
TEST_F(TutorialsFixture, InstallersRegisterOnlyAnEnabledPresentRecord) {
    struct Case {
        bool config;
        std::optional<bool> enabled;  // none: the sub-record is absent
        bool expected;
    };
    // Three ways to be refused (no config, no sub-record, a disabled one) and the single
    // combination that is accepted.
    const Case cases[] = {
        {false, true, false}, {true, std::nullopt, false}, {true, false, false}, {true, true, true}};
    DragToLaunchTutorialInstaller launch;
    FlightControlsTutorialInstaller flight;
    for (const Case& c : cases) {
        configs.tutorials = c.config ? std::make_shared<TutorialsConfig>() : nullptr;
        // This asks whether the optional holds a value, not whether the value is true: the third
        // case still creates both records, with Enabled set to false.
        if (c.config && c.enabled) {
            configs.tutorials->LaunchTutorialConfig.emplace().Enabled = *c.enabled;
            configs.tutorials->FlightControlsTutorialConfig.emplace().Enabled = *c.enabled;
        }
        // The message prints 0 for an absent record as well as for a disabled one; the first
        // number tells only whether there was a config.
        EXPECT_EQ(launch.IsEnabled(&configs), c.expected) << c.config << " " << c.enabled.value_or(false);
        EXPECT_EQ(flight.IsEnabled(&configs), c.expected) << c.config << " " << c.enabled.value_or(false);
    }
    EXPECT_FALSE(launch.IsEnabled(nullptr));
    EXPECT_FALSE(flight.IsEnabled(nullptr));
}

class DragToLaunchTest : public TutorialsFixture {
protected:
    void SetUp() override {
        TutorialsFixture::SetUp();
        auto& launch = configs.tutorials->LaunchTutorialConfig.emplace();
        launch.Enabled = true;
        launch.ShowDragTutorialAfterFirstLaunch = true;
        // Three seconds is far enough from the one second of a first attempt for a test to tell
        // which of the two delays was used.
        launch.DelayToShowDragTutorialAfterFirstLaunch = 3.0f;
        BuildToolsFrame();
        tutorial = std::make_unique<DragToLaunchTutorial>(manager.get(), &configs, frame);
        tutorial->Initialize();
    }
    void TearDown() override {
        tutorial.reset();
        TutorialsFixture::TearDown();
    }
    bool HandShown() const { return frame->IsVisible<TutorialDragToLaunchPopup>(); }

    std::unique_ptr<DragToLaunchTutorial> tutorial;
};

// Hidden at 0.9 s and shown at 1.1 s, which puts the delay at about one second; with the
// configured 3 s the hand would still be missing at the second check.
TEST_F(DragToLaunchTest, FirstAttemptShowsTheHandAfterOneSecondWhateverTheDelaySays) {
    ASSERT_TRUE(manager->IsFirstLevelAttempt());
    State(GameState::Idle, GameState::Launch);
    Seconds(0.9);
    EXPECT_FALSE(HandShown());
    Seconds(0.2);
    EXPECT_TRUE(HandShown());
    // Leaving Launch keeps the hand until one of the hide events.
    State(GameState::Launch, GameState::InFlight);
    EXPECT_TRUE(HandShown());
    PlaneDragHandler::onDraggingPlane.Invoke();
    // The hand is checked after a frame has passed, not in the same call as the drag event.
    Frames(1);
    EXPECT_FALSE(HandShown());
}

TEST_F(DragToLaunchTest, LaterAttemptsWaitTheConfiguredDelay) {
    // Counts one attempt, so the level is no longer on its first and the 3 s delay applies: hidden
    // at 2.8 s, shown at 3.2 s.
    manager->AddAttemptCountLevel();
    State(GameState::Idle, GameState::Launch);
    Seconds(2.8);
    EXPECT_FALSE(HandShown());
    Seconds(0.4);
    EXPECT_TRUE(HandShown());
}

TEST_F(DragToLaunchTest, ATouchCancelsThePendingHandAndAReturnRestartsTheFullDelay) {
    State(GameState::Idle, GameState::Launch);
    Seconds(0.5);
    PlaneDragHandler::onDraggingPlane.Invoke();
    // By now 2 s have passed since Launch, twice the first attempt's delay, so the touch has
    // cancelled the hand and not merely postponed it.
    Seconds(1.5);
    EXPECT_FALSE(HandShown());
    PlaneDragHandler::onResetPlane.Invoke();
    // The touch came with half a second left. A resumed timer would show the hand before this 0.9
    // s is over; a restarted one shows it only after a full second.
    Seconds(0.9);
    EXPECT_FALSE(HandShown());
    Seconds(0.2);
    EXPECT_TRUE(HandShown());
}

TEST_F(DragToLaunchTest, TheTicketsShopHidesTheHandAndItsCloseInLaunchBringsItBack) {
    auto& tickets =
        Halvorn::SignalHub::SignalHub::Get<Game::Signals::OutOfTicketsScreenVisibilityChangedSignal>();
    State(GameState::Idle, GameState::Launch);
    Seconds(1.2);
    ASSERT_TRUE(HandShown());
    tickets.Dispatch(true);
    Frames(1);
    EXPECT_FALSE(HandShown());
    // The close restarts the delay because the game is still in Launch, hence the wait of 1.2 s
    // before the hand is expected.
    tickets.Dispatch(false);
    Seconds(1.2);
    EXPECT_TRUE(HandShown());
    // Back to the upgrades: no more hand until the next Launch state.
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::BackToUpgradesPressedSignal>().Dispatch();
    Frames(1);
    // The same close signal that brought the hand back above now does nothing, although no new
    // game state was sent in between.
    tickets.Dispatch(false);
    Seconds(1.2);
    EXPECT_FALSE(HandShown());
}

TEST_F(DragToLaunchTest, OnlyTheFirstAttemptWithoutShowAfterFirstLaunchThenStopsForGood) {
    // Changed after Initialize, so the tutorial has to read the flag later than that for this test
    // to pass.
    configs.tutorials->LaunchTutorialConfig->ShowDragTutorialAfterFirstLaunch = false;
    manager->AddAttemptCountLevel();
    State(GameState::Idle, GameState::Launch);
    // Entering Launch on a later attempt with the flag off ends the tutorial at once, before any
    // delay runs.
    EXPECT_FALSE(tutorial->IsListening());
    Seconds(2.0);
    EXPECT_FALSE(HandShown());
}

class FlightControlsTest : public TutorialsFixture {
protected:
    void SetUp() override {
        TutorialsFixture::SetUp();
        auto& flight = configs.tutorials->FlightControlsTutorialConfig.emplace();
        flight.Enabled = true;
        // Zero doesn't turn the hint off: a flight still gets one.
        flight.ShowCountPerFlight = 0;
        flight.JoystickUseCountToStopShowing = 3;
        flight.DelayToShowAfterLaunchInSeconds = 1.0f;
        flight.DelayToShowDuringFlightInSeconds = 2.0f;
        upgrades.engineTier = 2;
        BuildToolsFrame();
        Enter(pool[0]);
    }
    void TearDown() override {
        tutorial.reset();
        TutorialsFixture::TearDown();
    }
    // Builds a tutorial from the current configs, level and tier, then sets the level up so that a
    // flight can begin. A second call replaces the tutorial: the new one is constructed before the
    // old one is destroyed, but initialized only afterwards.
    void Make() {
        FlightControlsTutorial::Services services;
        services.remoteConfigs = &configs;
        services.persistentData = manager.get();
        services.upgrades = &upgrades;
        services.scenes = scenesManager;
        services.uiFrame = frame;
        tutorial = std::make_unique<FlightControlsTutorial>(services);
        tutorial->Initialize();
        LevelSetUp();
    }
    bool HintShown() const { return frame->IsVisible<TutorialJoystickPopup>(); }

    std::unique_ptr<FlightControlsTutorial> tutorial;
};

TEST_F(FlightControlsTest, ShowCountZeroGivesOneHintPerFlightAndPressingItSchedulesNoMore) {
    Make();
    State(GameState::Launch, GameState::InFlight);
    Seconds(1.1);
    ASSERT_TRUE(HintShown());
    Tap();
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(tutorial->IsHintPending());
    // Longer than the 2 s delay for hints during a flight, so a second hint would have appeared by
    // now.
    Seconds(5.0);
    EXPECT_FALSE(HintShown());
    // The next flight (a new set-up) starts the count again.
    State(GameState::InFlight, GameState::Failed);
    // The same tutorial goes on here; the level set-up alone, without a new Make, restarts the
    // count.
    LevelSetUp();
    State(GameState::Launch, GameState::InFlight);
    Seconds(1.1);
    EXPECT_TRUE(HintShown());
}

TEST_F(FlightControlsTest, TheEngineTierNeededDependsOnTheLevelsTierList) {
    struct Case {
        int tier;
        bool smallWings;
        bool hint;
    };
    // The tier needed is one lower with small wings: tier 1 gives no hint and 2 does on the normal
    // list, 0 gives none and 1 does on the small-wings list.
    const Case cases[] = {{1, false, false}, {2, false, true}, {0, true, false}, {1, true, true}};
    for (const Case& c : cases) {
        auto level = pool[1];
        // pool[1] is the same level in every pass, so the list filled by an earlier case has to be
        // emptied first.
        level->engineTierUpgradeDatasListSmallWings.clear();
        // Both lists get the same entries, so the different tier needed comes from which list is
        // in use and not from its contents.
        if (c.smallWings) level->engineTierUpgradeDatasListSmallWings = level->engineTierUpgradeDatasList;
        Game::Core::Config::ABConfigsHandler::SmallWingsPlaneUpgradeConfig.Enabled = c.smallWings;
        level->GetEngineTierUpgradeDatasList();
        Enter(level);
        upgrades.engineTier = c.tier;
        Make();
        State(GameState::Launch, GameState::InFlight);
        Seconds(1.1);
        EXPECT_EQ(HintShown(), c.hint) << "tier " << c.tier << (c.smallWings ? " small wings" : "");
        // Ends the flight so that a hint shown in this case is closed before the next one checks
        // for its own.
        State(GameState::InFlight, GameState::Failed);
        Frames(1);
    }
}

TEST_F(FlightControlsTest, LeavingTheFlightCancelsAPendingHintAndClosesAShownOne) {
    Make();
    State(GameState::Launch, GameState::InFlight);
    Seconds(0.5);
    State(GameState::InFlight, GameState::Failed);
    // 1.5 s after the launch in all, past the 1 s delay: the pending hint was cancelled with the
    // flight.
    Seconds(1.0);
    EXPECT_FALSE(HintShown());
    LevelSetUp();
    State(GameState::Launch, GameState::InFlight);
    Seconds(1.1);
    ASSERT_TRUE(HintShown());
    // The first flight ended as Failed with the hint pending, this one as Completed with it on
    // screen.
    State(GameState::InFlight, GameState::Completed);
    Frames(1);
    EXPECT_FALSE(HintShown());
}

TEST_F(FlightControlsTest, JoystickUsesAreSavedAndEndTheTutorialAtTheStopCount) {
    Make();
    auto& joystick = Halvorn::SignalHub::SignalHub::Get<Game::Signals::JoystickInteractedSignal>();
    State(GameState::Launch, GameState::InFlight);
    Seconds(1.1);
    ASSERT_TRUE(HintShown());
    joystick.Dispatch();
    Frames(1);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(manager->JoystickUsedCount(), 1);
    // The first use hid the hint and was saved as 1; these two bring the count to 3, the
    // configured stop count.
    joystick.Dispatch();
    joystick.Dispatch();
    EXPECT_TRUE(tutorial->HasPassedTutorial());
    EXPECT_FALSE(tutorial->IsListening());
    Seconds(3.0);
    EXPECT_FALSE(HintShown());

    // A stop count of 0: passed from the start, never listening.
    configs.tutorials->FlightControlsTutorialConfig->JoystickUseCountToStopShowing = 0;
    // Clears the three uses saved above, so the new tutorial compares a stop count of 0 with 0
    // uses.
    manager->SetJoystickUsedCount(0);
    Make();
    EXPECT_FALSE(tutorial->IsListening());
}

}  // namespace
}  // namespace TutorialsTest
