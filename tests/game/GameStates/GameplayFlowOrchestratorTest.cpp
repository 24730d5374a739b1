// The orchestrator's menu flow for every state with the loading screen shown and hidden, the
// flight events, disposal, and the two-step path started inside a running transition.

#include <functional>
#include <string>

#include "Game/Core/Orchestration/GameplayFlowOrchestrator.h"
#include "Game/Signals/DragPlaneModeStartedSignal.h"
#include "Game/Signals/LevelLoadFinishedSignal.h"
#include "Game/Signals/LoadingScreenVisibilityChangedSignal.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/Signals/UpgradesShownSignal.h"
#include "GameStatesFixture.h"

namespace GameStatesTest {
namespace {

using Game::Core::Orchestration::GameplayFlowOrchestrator;
using Halvorn::SignalHub::SignalHub;
using namespace Game::Signals;
using S = GameState;

class OrchestratorTest : public GameStatesFixture {
protected:
    // The base set-up resets the hub, so it has to run before the machine and the orchestrator are
    // initialized. It also registers the change recorder ahead of listeners that a test adds
    // later.
    void SetUp() override {
        GameStatesFixture::SetUp();
        machine.Initialize();
        orchestrator.Initialize();
    }
    void TearDown() override {
        // Disposed while the hub still holds the test's listeners, before the base class resets
        // it.
        orchestrator.Dispose();
        GameStatesFixture::TearDown();
    }
    /// Puts the machine in state with the orchestrator's loading flag set to visible, without
    /// the flag's own signal moving anything (it only stores the flag during a flight).
    void Prepare(GameState state, bool loadingVisible) {
        // The flag is raised in flight because there the signal moves nothing; raised in Idle, it
        // would send the machine to Loading. The remaining moves then go straight to the machine,
        // past the orchestrator.
        if (loadingVisible) {
            WalkTo(machine, S::InFlight);
            SignalHub::Get<LoadingScreenVisibilityChangedSignal>().Dispatch(true);
            ASSERT_EQ(machine.ActiveState(), S::InFlight);
            // Indexed by the numeric value of GameState, so the rows must keep the enum's order.
            // Launch, for example, goes from InFlight through Failed, Loading and Idle. The None
            // row is empty because no move leads back there: asking for None with the flag set
            // fails the state check below.
            const std::vector<std::vector<S>> fromFlight = {{},
                                                            {S::Failed, S::Loading},
                                                            {S::Failed, S::Loading, S::Idle},
                                                            {S::Failed, S::Loading, S::Idle, S::Launch},
                                                            {},
                                                            {S::Paused},
                                                            {S::Failed},
                                                            {S::Completed}};
            for (S s : fromFlight[static_cast<size_t>(state)]) machine.ChangeState(s);
        } else {
            WalkTo(machine, state);
        }
        ASSERT_EQ(machine.ActiveState(), state);
        ASSERT_EQ(orchestrator.isLoadingScreenVisible(), loadingVisible);
        // Drops the changes and messages made on the way, so a test sees only what its own events
        // cause.
        changes.clear();
        log->Clear();
    }

    GameStateMachine machine;
    // Declared after the machine whose address it takes, so it is destroyed first.
    GameplayFlowOrchestrator orchestrator{&machine};
};

struct MenuFlowCase {
    GameState start;
    bool loadingVisible;
    // Leaves out the start state; an empty list means that the event must not move the machine.
    std::vector<GameState> through;  // the states entered, in order
};

TEST_F(OrchestratorTest, MenuEventsFollowTheMenuFlowTable) {
    // With the loading screen hidden the flow aims at Idle, with it shown at Loading. None is the
    // exception, stopping at Loading after one event, and a flight is left alone. Launch with the
    // screen shown passes through Idle, as there is no direct move to Loading. None with the
    // screen shown has no row because Prepare can't build it.
    const std::vector<MenuFlowCase> cases = {
        {S::None, false, {S::Loading}},
        {S::Loading, false, {S::Idle}},
        {S::Idle, false, {}},
        {S::Launch, false, {S::Idle}},
        {S::InFlight, false, {}},
        {S::Paused, false, {S::Loading, S::Idle}},
        {S::Failed, false, {S::Loading, S::Idle}},
        {S::Completed, false, {S::Loading, S::Idle}},
        {S::Loading, true, {}},
        {S::Idle, true, {S::Loading}},
        {S::Launch, true, {S::Idle, S::Loading}},
        {S::InFlight, true, {}},
        {S::Paused, true, {S::Loading}},
        {S::Failed, true, {S::Loading}},
        {S::Completed, true, {S::Loading}},
    };
    // Both signals are held to the same table, which gives two rounds for each of its rows.
    const std::vector<std::pair<std::string, std::function<void()>>> events = {
        {"UpgradesShown", [] { SignalHub::Get<UpgradesShownSignal>().Dispatch(); }},
        {"LevelLoadFinished", [] { SignalHub::Get<LevelLoadFinishedSignal>().Dispatch(); }},
    };
    for (const auto& c : cases) {
        for (const auto& [eventName, dispatch] : events) {
            SCOPED_TRACE(eventName + " in " + std::string(Game::Core::GameStates::GameStateName(c.start)) +
                         (c.loadingVisible ? " with the loading screen" : " without the loading screen"));
            // Each round needs the machine back in None and the flag back at false, since the
            // round before may have left either changed. The hub isn't reset here, so the recorder
            // keeps listening.
            orchestrator.Dispose();
            machine.Dispose();
            machine.Initialize();
            orchestrator.Initialize();
            Prepare(c.start, c.loadingVisible);
            dispatch();
            std::vector<Change> expected;
            GameState at = c.start;
            // Chains the entered states into pairs, with at trailing one step behind. Paused with
            // {Loading, Idle} gives (Paused, Loading) and (Loading, Idle), and at ends on Idle,
            // the final state checked below.
            for (GameState next : c.through) expected.emplace_back(std::exchange(at, next), next);
            EXPECT_EQ(changes, expected);
            EXPECT_EQ(machine.ActiveState(), at);
            EXPECT_TRUE(Warnings().empty()) << "the orchestrator only asks for allowed moves";
        }
    }
}

TEST_F(OrchestratorTest, TheLoadingScreenSignalStoresTheFlagThenAims) {
    SignalHub::Get<LoadingScreenVisibilityChangedSignal>().Dispatch(true);
    EXPECT_EQ(machine.ActiveState(), S::Loading);  // None -> Loading
    // Shows the order of storing and aiming: if the old flag were still in use, the target would
    // be Loading and the machine would stay there.
    SignalHub::Get<LoadingScreenVisibilityChangedSignal>().Dispatch(false);
    EXPECT_EQ(machine.ActiveState(), S::Idle);
    SignalHub::Get<DragPlaneModeStartedSignal>().Dispatch();
    EXPECT_EQ(machine.ActiveState(), S::Launch);
    SignalHub::Get<UpgradesShownSignal>().Dispatch();  // the player backs out of the slingshot
    EXPECT_EQ(machine.ActiveState(), S::Idle);
}

TEST_F(OrchestratorTest, AWholeFlightCycle) {
    SignalHub::Get<LevelLoadFinishedSignal>().Dispatch();
    // The second event is needed because the first one goes only from None to Loading.
    SignalHub::Get<LevelLoadFinishedSignal>().Dispatch();
    SignalHub::Get<DragPlaneModeStartedSignal>().Dispatch();
    orchestrator.OnLaunchedPlane();
    SignalHub::Get<PlaneReachedFinishLineSignal>().Dispatch(812);
    SignalHub::Get<LoadingScreenVisibilityChangedSignal>().Dispatch(true);
    SignalHub::Get<LoadingScreenVisibilityChangedSignal>().Dispatch(false);
    EXPECT_EQ(changes, (std::vector<Change>{{S::None, S::Loading},
                                            {S::Loading, S::Idle},
                                            {S::Idle, S::Launch},
                                            {S::Launch, S::InFlight},
                                            {S::InFlight, S::Completed},
                                            {S::Completed, S::Loading},
                                            {S::Loading, S::Idle}}));
}

TEST_F(OrchestratorTest, FlightEventsOutsideTheirSourceStateAskNothing) {
    Prepare(S::Launch, false);
    SignalHub::Get<PlaneCrashedSignal>().Dispatch();
    SignalHub::Get<PlaneReachedFinishLineSignal>().Dispatch(10);
    SignalHub::Get<DragPlaneModeStartedSignal>().Dispatch();
    EXPECT_EQ(machine.ActiveState(), S::Launch);
    EXPECT_TRUE(changes.empty());
    // An empty log means more than unchanged states: not even a refused request left a message.
    EXPECT_TRUE(log->entries().empty());
    // Once in flight, the same crash signal that was ignored above takes effect, so the earlier
    // silence came from the state and not from a missing listener.
    orchestrator.OnLaunchedPlane();
    SignalHub::Get<PlaneCrashedSignal>().Dispatch();
    EXPECT_EQ(machine.ActiveState(), S::Failed);
}

TEST_F(OrchestratorTest, DuringAFlightTheLoadingFlagIsOnlyStored) {
    Prepare(S::InFlight, false);
    SignalHub::Get<LoadingScreenVisibilityChangedSignal>().Dispatch(true);
    EXPECT_TRUE(changes.empty());
    SignalHub::Get<PlaneCrashedSignal>().Dispatch();
    // The flag stored during the flight decides this step. Were it still false, the path would run
    // on from Loading to Idle.
    SignalHub::Get<UpgradesShownSignal>().Dispatch();
    EXPECT_EQ(changes, (std::vector<Change>{{S::InFlight, S::Failed}, {S::Failed, S::Loading}}))
        << "the next menu event aims at Loading";
}

TEST_F(OrchestratorTest, AfterDisposalNoEventReachesTheMachine) {
    // TearDown disposes the orchestrator again, so a second Dispose has to be harmless. The
    // machine stays initialized, and a move that slipped through would show in its state.
    orchestrator.Dispose();
    SignalHub::Get<LevelLoadFinishedSignal>().Dispatch();
    SignalHub::Get<LoadingScreenVisibilityChangedSignal>().Dispatch(true);
    orchestrator.OnLaunchedPlane();
    EXPECT_EQ(machine.ActiveState(), S::None);
    EXPECT_FALSE(orchestrator.isLoadingScreenVisible());
}

TEST_F(OrchestratorTest, ATwoStepPathStartedInsideATransitionReachesItsEnd) {
    Prepare(S::InFlight, false);
    // A listener of the state change shows the upgrade screen as soon as the crash is entered.
    SignalHub::Get<GameStateChangedSignal>().AddListener(
        nullptr, [](const GameState&, const GameState& next) {
            if (next == S::Failed) SignalHub::Get<UpgradesShownSignal>().Dispatch();
        });
    SignalHub::Get<PlaneCrashedSignal>().Dispatch();
    // A path that lost its second step to the nesting would end in Loading.
    EXPECT_EQ(changes, (std::vector<Change>{
                           {S::InFlight, S::Failed}, {S::Failed, S::Loading}, {S::Loading, S::Idle}}));
    EXPECT_EQ(machine.ActiveState(), S::Idle);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(OrchestratorTest, ABackOutInsideATransitionWithTheLoadingScreenStillReachesLoading) {
    Prepare(S::Idle, false);
    SignalHub::Get<GameStateChangedSignal>().AddListener(
        nullptr, [](const GameState&, const GameState& next) {
            // Reacts to Launch alone, so the two moves it causes, to Idle and then to Loading,
            // don't set it off again. The flag turns true in the middle of the transition, and the
            // aim has to follow the new value.
            if (next == S::Launch) SignalHub::Get<LoadingScreenVisibilityChangedSignal>().Dispatch(true);
        });
    SignalHub::Get<DragPlaneModeStartedSignal>().Dispatch();
    EXPECT_EQ(changes,
              (std::vector<Change>{{S::Idle, S::Launch}, {S::Launch, S::Idle}, {S::Idle, S::Loading}}));
}

}  // namespace
}  // namespace GameStatesTest
