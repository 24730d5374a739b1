// The slingshot drag on a real plane: the pull stays between the limits, a release from half the
// range launches with a push proportional to the pull, a shorter one glides the plane back, the
// static events come in order, tickets are spent only when they count, the automatic pull, the
// launch multipliers and the flow orchestrator's launch hook.

#include <cmath>

#include "Game/Core/GameStates/IGameStateMachine.h"
#include "Game/Core/Orchestration/GameplayFlowOrchestrator.h"
#include "LaunchFixture.h"

using namespace LaunchTest;
using Engine::Vector3;

namespace {

class PlaneDragHandlerTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        BuildSlingshot();
    }
    /// Mean velocity of the plane's bodies (joint forces cancel in it).
    Vector3 MeanVelocity() const {
        Vector3 p;
        float m = 0.0f;
        for (const auto& body : plane.model->GetAllRigidbodiesList())
            if (Engine::Rigidbody* rb = body.get()) {
                p += rb->velocity() * rb->mass();
                m += rb->mass();
            }
        return p * (1.0f / m);
    }
    // A minimum level of 0 and a level counter of 1 put the player in the range where tickets
    // count. The balance is then set outright, so a second call in the same test replaces the
    // first.
    void ActivateTickets(int balance) {
        Game::Core::Config::ABConfigsHandler::planeTicketsConfig.minLevelReceive = 0;
        manager->SetCurrentLevelCounter(1);
        manager->SetPlaneTicketsAmount(balance);
    }
};

TEST_F(PlaneDragHandlerTest, TheDraggedPlaneStaysBetweenTheRearAndFrontLimits) {
    MouseAt(MainBody()->transform()->position());
    Engine::Input::FeedMouseButton(0, true);
    Step();
    ASSERT_TRUE(handler->inputtingDragPlane);
    EXPECT_EQ(plane.vehicle->physicsMode, Mode::Dragging);
    // Far behind the rear limit: z stops at -8 and the stretch at 1, while x follows the mouse.
    MouseAt({1.0f, kStartY, -30.0f});
    Step(2);
    EXPECT_NEAR(MainBody()->transform()->position().z, -8.0f, 1e-3f);
    EXPECT_NEAR(MainBody()->transform()->position().x, 1.0f, 0.05f);
    EXPECT_NEAR(handler->GetSlingshotStretchPercentage(), 1.0f, 1e-4f);
    // The opposite end: a mouse ahead of the slingshot leaves the plane at z 0 with no stretch.
    MouseAt({0.0f, kStartY, 12.0f});
    Step(2);
    EXPECT_NEAR(MainBody()->transform()->position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(handler->GetSlingshotStretchPercentage(), 0.0f, 1e-4f);
    // The nose keeps pointing at the look-at point (straight down +z here).
    EXPECT_NEAR(MainBody()->transform()->forward().z, 1.0f, 1e-3f);
}

TEST_F(PlaneDragHandlerTest, ATouchBesideThePlaneIsIgnored) {
    // Six units to the side and inside the range in z, so it is the distance from the plane that
    // rules this touch out.
    MouseAt({6.0f, kStartY, -3.0f});
    Engine::Input::FeedMouseButton(0, true);
    Step();
    EXPECT_FALSE(handler->inputtingDragPlane);
    EXPECT_TRUE(events.empty());
}

TEST_F(PlaneDragHandlerTest, AReleaseFromHalfTheRangeLaunchesAndTheEventsComeInOrder) {
    PullTo(-4.0f);  // stretch exactly 0.5
    RunUntilSettled();
    EXPECT_EQ(events, (std::vector<std::string>{"dragging", "about", "release", "launched"}));
    EXPECT_TRUE(handler->startedLaunchingPlane);
    EXPECT_EQ(plane.vehicle->physicsMode, Mode::Launched);
    // The launch counts as finished only once the plane has come back to the front limit or passed
    // it.
    EXPECT_GE(MainBody()->transform()->position().z, 0.0f);
    EXPECT_GT(MeanVelocity().z, 5.0f);
    EXPECT_EQ(manager->FlightsAmountSinceUsedGetAllButton(), 1);
    EXPECT_EQ(manager->GetCurrentLevelAttemptCount(), 1);
    // Touches after the launch began are ignored.
    events.clear();
    MouseAt(MainBody()->transform()->position());
    // The button goes up for a frame first, so that the following press is a new one.
    Engine::Input::FeedMouseButton(0, false);
    Step();
    Engine::Input::FeedMouseButton(0, true);
    Step();
    EXPECT_TRUE(events.empty());
}

TEST_F(PlaneDragHandlerTest, AShortPullGlidesThePlaneBackToTheSlingshot) {
    const Vector3 start = MainBody()->transform()->position();
    // A pull of 3.9 out of 8 is a stretch of 0.4875.
    PullTo(-3.9f);  // just below half
    // The plane is still away from its start after the release, so the return takes further frames
    // rather than a jump.
    EXPECT_NE(MainBody()->transform()->position().z, start.z);
    RunUntilSettled();
    EXPECT_EQ(events, (std::vector<std::string>{"dragging", "reset"}));
    EXPECT_NEAR(Vector3::Distance(MainBody()->transform()->position(), start), 0.0f, 1e-3f);
    EXPECT_EQ(plane.vehicle->physicsMode, Mode::Attached);
    EXPECT_FALSE(handler->startedLaunchingPlane);
    // A reset is not an attempt, whereas a finished launch counts as one.
    EXPECT_EQ(manager->GetCurrentLevelAttemptCount(), 0);
    // A second, longer attempt still launches.
    PullTo(-6.0f);
    RunUntilSettled();
    EXPECT_EQ(events.back(), "launched");
}

TEST_F(PlaneDragHandlerTest, LeavingTheLaunchStateWhileDraggingResets) {
    MouseAt(MainBody()->transform()->position());
    Engine::Input::FeedMouseButton(0, true);
    Step();
    // A stretch of 7 / 8 = 0.875 would launch on a release. Leaving the state ends the drag in a
    // reset all the same, with the button still held.
    MouseAt({0.0f, kStartY, -7.0f});
    Step();
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>().Dispatch(GameState::Launch,
                                                                                         GameState::Idle);
    RunUntilSettled();
    EXPECT_EQ(events, (std::vector<std::string>{"dragging", "reset"}));
    EXPECT_FALSE(handler->inputtingDragPlane);
}

TEST_F(PlaneDragHandlerTest, ThePushGrowsWithThePullAndTheSlingshotLevel) {
    struct Case {
        float pull;
        int level;
    };
    for (Case c : {Case{4.0f, 0}, Case{8.0f, 0}, Case{8.0f, 5}}) {
        SCOPED_TRACE(testing::Message() << "pull " << c.pull << " level " << c.level);
        // Rebuilds the whole scene for each case, so no velocity carries over. The events list
        // keeps the entries of earlier cases, which is why only its last entry is checked below.
        TearDown();
        SetUp();
        // Set after SetUp and before the pull, so the launch sees the upgrade level of this case.
        context.slingshotLevel = c.level;
        PullTo(-c.pull);
        // PullTo stops after the launch is announced and before the first push, so the next step
        // measures exactly one push.
        ASSERT_EQ(events.back(), "about");
        Step();  // the first push acts during this physics step
        const float multiplier = 22.0f + 0.4f * static_cast<float>(c.level);
        // The speed after one step is pull times multiplier times 0.02: 4 * 22 gives 1.76, 8 * 22
        // gives 3.52 and, at level 5, 8 * 24 gives 3.84. The tolerance is two percent of that.
        EXPECT_NEAR(MeanVelocity().z, c.pull * multiplier * 0.02f, 0.02f * c.pull * multiplier * 0.02f);
        float massless = 0, mass = 0, force = 0;
        ASSERT_TRUE(handler->TryGetCurrentSlingshotForceData(massless, mass, force));
        // A main body of 6 and seven parts of 0.5 make 9.5. The reported force is the massless
        // value times this mass, so the speed gained does not depend on how heavy the plane is.
        EXPECT_NEAR(mass, 6.0f + 7 * 0.5f, 0.5f);
        EXPECT_NEAR(force, massless * mass, 1e-3f * force + 1e-4f);
    }
}

TEST_F(PlaneDragHandlerTest, ThePowerBarRaisesOnlyTheLevelZeroPartOfTheMultiplier) {
    handler->UpdateMinLaunchSpeedWithPowerBar(1.2f);
    // The base of 22 becomes 22 * 1.2 = 26.4, and five levels add 5 * 0.4 = 2 unscaled, which
    // makes 28.4. Scaling the whole multiplier would give 28.8.
    EXPECT_NEAR(handler->GetLaunchSpeedMultiplierAtSlingshotUpgradeLevel(5), 28.4f, 1e-4f);
    EXPECT_NEAR(handler->GetMaxZDistance(), 8.0f, 1e-4f);
    // At level 0 only the raised base counts: a distance of 2 gives 52.8.
    EXPECT_NEAR(handler->GetMasslessLaunchForceMagnitudeAtZDistance(2.0f, 0), 2.0f * 26.4f, 1e-3f);
}

TEST_F(PlaneDragHandlerTest, TicketsAreSpentOnlyAtTheEndOfALaunchAndOnlyWhileTheyCount) {
    ActivateTickets(0);
    // A full pull, so it is the empty ticket balance and not the stretch that turns this release
    // into a reset.
    PullTo(-8.0f);
    RunUntilSettled();
    EXPECT_EQ(events.back(), "reset");
    EXPECT_EQ(manager->PlaneTicketsAmount(), Engine::BigInteger(0));

    // Continues with the same plane, which the reset has put back at its start.
    ActivateTickets(3);
    PullTo(-8.0f);
    RunUntilSettled();
    EXPECT_EQ(events.back(), "launched");
    EXPECT_EQ(manager->PlaneTicketsAmount(), Engine::BigInteger(2));
    // A single transaction of -1 in total: the refused launch before it reported none.
    EXPECT_EQ(context.ticketTransactions, -1);
}

TEST_F(PlaneDragHandlerTest, AReplayFromTheHangarSpendsNoTicket) {
    ActivateTickets(3);
    // Tickets would count here, as in the test before; this flag alone keeps the balance at 3.
    manager->SetReplayingLevelFromHangar(true);
    PullTo(-8.0f);
    RunUntilSettled();
    EXPECT_EQ(events.back(), "launched");
    EXPECT_EQ(manager->PlaneTicketsAmount(), Engine::BigInteger(3));
    EXPECT_EQ(context.ticketTransactions, 0);
}

TEST_F(PlaneDragHandlerTest, TheAutomaticPullHoldsForTheSettleStepsThenLaunchesWhateverTheTickets) {
    ActivateTickets(0);
    handler->autoLaunchPullSeconds = 0.1f;              // five physics steps
    ASSERT_TRUE(handler->TryAutoLaunchFromPull(2.0f));  // clamped to the rear limit
    EXPECT_EQ(events, (std::vector<std::string>{"dragging"}));
    Step(5);
    // After five steps the plane has reached the rear limit, but the launch is still held back for
    // the settle steps.
    EXPECT_NEAR(MainBody()->transform()->position().z, -8.0f, 1e-3f);
    Step(1);
    EXPECT_EQ(events.size(), 1u);  // still settling
    // The seventh step overall: five for the pull and two to settle.
    Step(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "about");
    // Refused because a launch is already under way.
    EXPECT_FALSE(handler->TryAutoLaunchFromPull(0.5f));
    RunUntilSettled();
    EXPECT_EQ(events.back(), "launched");
}

TEST_F(PlaneDragHandlerTest, ALaunchFromTheStartFinishesAtOnceWithoutAPush) {
    // A stretch of 0 launches here, although a release by hand below half the range would reset.
    // The handler must finish although there is no distance to accelerate over.
    ASSERT_TRUE(handler->TryAutoLaunchFromPull(0.0f));  // the front limit is the start
    RunUntilSettled();
    EXPECT_EQ(events, (std::vector<std::string>{"dragging", "about", "release", "launched"}));
    EXPECT_NEAR(MeanVelocity().magnitude(), 0.0f, 1e-3f);
}

TEST_F(PlaneDragHandlerTest, MismatchedLevelMultipliersFallBackToTheScenesValues) {
    Game::Data::LevelData level;
    level.levelName = "Level_1";
    level.scenePath = "Levels/Level_1";
    // Differs from the handler's own 22, so the level's value is not taken over. The factor of 0.4
    // is the one the push test relies on, which leaves the base as the mismatch.
    level.initialLaunchSpeedMultiplier = 30.0f;
    level.launchSpeedMultiplierFactorPerLevel = 0.4f;
    context.level = &level;
    Engine::GameObject* go = Engine::GameObject::Create("Other");
    auto* other = go->AddComponent<PlaneDragHandler>();
    other->context = &context;
    // The frame in which the new handler compares its values with the level's.
    Step();
    EXPECT_FLOAT_EQ(other->initialLaunchSpeedMultiplier, 22.0f);
    level.initialLaunchSpeedMultiplier = 25.0f;
    other->minLaunchSpeedMultiplier = 25.0f;
    Engine::GameObject* go2 = Engine::GameObject::Create("Matching");
    auto* matching = go2->AddComponent<PlaneDragHandler>();
    matching->context = &context;
    // Now both sides say 25, and that value is used.
    matching->minLaunchSpeedMultiplier = 25.0f;
    Step();
    EXPECT_FLOAT_EQ(matching->initialLaunchSpeedMultiplier, 25.0f);
}

// Derives from the plain fixture because PlaneDragHandlerTest already builds the slingshot with
// the default rear limit in its SetUp.
class EqualLimitsTest : public LaunchFixture {};

TEST_F(EqualLimitsTest, EqualFrontAndRearLimitsMakeEveryReleaseAReset) {
    // Rear and front are both at z 0, so the range has no length and the pull to -8 cannot move
    // the plane back.
    BuildSlingshot(0.0f);
    PullTo(-8.0f);
    EXPECT_NEAR(MainBody()->transform()->position().z, 0.0f, 1e-3f);
    RunUntilSettled();
    EXPECT_EQ(events, (std::vector<std::string>{"dragging", "reset"}));
}

// Only stores the state. ChangeState sends no signal, so the test sees nothing but the
// orchestrator's own reaction.
class FakeMachine : public Game::Core::GameStates::IGameStateMachine {
public:
    GameState state = GameState::Launch;
    GameState ActiveState() const override { return state; }
    bool Is(GameState s) const override { return state == s; }
    void ChangeState(GameState next) override { state = next; }
};

// Has no fixture, so it clears the global signals and events itself before and after.
TEST(PlaneDragHandlerFlow, TheLaunchMovesTheGameFromLaunchToInFlight) {
    Halvorn::SignalHub::SignalHub::Reset();
    PlaneDragHandler::ResetStaticEvents();
    FakeMachine machine;
    {
        Game::Core::Orchestration::GameplayFlowOrchestrator orchestrator(&machine);
        orchestrator.Initialize();
        PlaneDragHandler::onLaunchedPlane.Invoke();
        EXPECT_EQ(machine.state, GameState::InFlight);
        orchestrator.Dispose();
        // Put back to Launch so that a hook still listening after Dispose would show up as a
        // change to InFlight.
        machine.state = GameState::Launch;
        PlaneDragHandler::onLaunchedPlane.Invoke();
        EXPECT_EQ(machine.state, GameState::Launch);
    }
    Halvorn::SignalHub::SignalHub::Reset();
}

}  // namespace
