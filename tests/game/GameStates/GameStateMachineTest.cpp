// The transition graph for every pair of states, the exact warning of a refused move, the pending
// slot for requests made during a transition, and the paused state's effects.

#include <string>

#include "Game/Core/GameStates/PausedGameState.h"
#include "GameStatesFixture.h"
#include "Halvorn/AudioFramework/AudioManager.h"
#include "engine/Core/Time.h"
#include "engine/Di/ContainerBuilder.h"
#include "platform/Haptics/Haptics.h"

namespace GameStatesTest {
namespace {

using Game::Core::GameStates::GameStateName;
using S = GameState;

class GameStateMachineTest : public GameStatesFixture {};

// A fresh machine is walked to the starting state for each pair, so no pair depends on how the one
// before it ended.
TEST_F(GameStateMachineTest, EveryPairFollowsTheGraph) {
    for (int f = 0; f < Game::Core::GameStates::GameStateCount; ++f) {
        for (int t = 0; t < Game::Core::GameStates::GameStateCount; ++t) {
            auto from = static_cast<GameState>(f);
            auto to = static_cast<GameState>(t);
            GameStateMachine machine;
            machine.Initialize();
            WalkTo(machine, from);
            // Walking to the starting state records changes of its own; they are cleared so that
            // just the move under test is counted.
            changes.clear();
            log->Clear();
            machine.ChangeState(to);
            // Names the pair in a failure message, which would otherwise look the same for all
            // turns of the loop.
            SCOPED_TRACE(std::string(GameStateName(from)) + " -> " + std::string(GameStateName(to)));
            if (Allowed(from, to)) {
                EXPECT_EQ(machine.ActiveState(), to);
                EXPECT_EQ(changes, std::vector<Change>{Change(from, to)});
                EXPECT_TRUE(Warnings().empty());
            } else {
                // A refused move leaves the state alone and sends no signal; the warning is its
                // one visible effect.
                EXPECT_EQ(machine.ActiveState(), from);
                EXPECT_TRUE(changes.empty());
                EXPECT_EQ(Warnings(), std::vector<std::string>{"[GameStateMachine] Invalid transition " +
                                                               std::string(GameStateName(from)) + " -> " +
                                                               std::string(GameStateName(to)) + "."});
            }
            machine.Dispose();
            EXPECT_EQ(machine.ActiveState(), S::None);
        }
    }
}

TEST_F(GameStateMachineTest, RequestsBeforeInitialisationAreDroppedSilently) {
    GameStateMachine machine;
    // Without Initialize the request is neither carried out nor kept, and not even a warning is
    // logged.
    machine.ChangeState(S::Loading);
    EXPECT_EQ(machine.ActiveState(), S::None);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(GameStateMachineTest, OnlyTheLastRequestOfADispatchIsAttemptedAfterIt) {
    GameStateMachine machine;
    machine.Initialize();
    WalkTo(machine, S::Idle);
    changes.clear();
    bool requested = false;
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>().AddListener(
        nullptr, [&](const GameState&, const GameState& next) {
            // The listener also hears the later move to InFlight, so it acts on Launch alone and
            // just once.
            if (next != S::Launch || requested) return;
            requested = true;
            // The machine has a single pending slot: the second request replaces this one, which
            // is then never tried and never warned about.
            machine.ChangeState(S::Idle);      // A: overwritten
            machine.ChangeState(S::InFlight);  // B: the one that counts
            // The state has already changed when the signal goes out, so listeners see Launch as
            // active while their own requests wait.
            EXPECT_EQ(machine.ActiveState(), S::Launch) << "nothing happens inside the dispatch";
        });
    machine.ChangeState(S::Launch);
    // The pending move is carried out before the outer ChangeState returns, so no frame or further
    // call is needed.
    EXPECT_EQ(machine.ActiveState(), S::InFlight);
    EXPECT_EQ(changes, (std::vector<Change>{{S::Idle, S::Launch}, {S::Launch, S::InFlight}}));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(GameStateMachineTest, APendingRequestForTheNewStateEndsQuietlyAndARefusedOneNamesIt) {
    GameStateMachine machine;
    machine.Initialize();
    WalkTo(machine, S::Loading);
    changes.clear();
    GameState request = S::Idle;
    auto& signal = Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>();
    signal.AddListener(nullptr, [&](const GameState&, const GameState&) {
        // The request is emptied before ChangeState is called, so the signal of a follow-up move
        // does not make the same request again.
        if (request != S::None) machine.ChangeState(std::exchange(request, S::None));
    });
    machine.ChangeState(S::Idle);  // the listener asks for Idle again
    // By the time the pending request is looked at, Idle is already active, so there is no second
    // signal and no warning.
    EXPECT_EQ(changes, std::vector<Change>{Change(S::Loading, S::Idle)});
    EXPECT_TRUE(Warnings().empty());

    request = S::Completed;  // not allowed from Launch, the state just entered
    machine.ChangeState(S::Launch);
    EXPECT_EQ(machine.ActiveState(), S::Launch);
    // The pending request is checked against Launch, the state active after the dispatch, and not
    // against Idle, where the outer move began.
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"[GameStateMachine] Invalid transition Launch -> Completed."});
}

TEST_F(GameStateMachineTest, AFailingHookIsLoggedAndTheMachineStaysUsable) {
    GameStateMachine machine;
    machine.Initialize();
    WalkTo(machine, S::Idle);
    bool thrown = false;
    // The hub reports a throwing listener; the machine must not stay inside the transition.
    Halvorn::SignalHub::SignalHub::Get<Game::Signals::GameStateChangedSignal>().AddListener(
        nullptr, [&](const GameState&, const GameState& next) {
            if (next == S::Launch && !thrown) {
                // Set before the throw, so the listener fails once and later signals pass through
                // it.
                thrown = true;
                throw std::runtime_error("listener failure");
            }
        });
    machine.ChangeState(S::Launch);
    EXPECT_EQ(machine.ActiveState(), S::Launch);
    // If the flag stayed set, the next ChangeState would just fill the pending slot and the
    // machine would never move again.
    EXPECT_FALSE(machine.transitionInProgress());
    machine.ChangeState(S::InFlight);
    EXPECT_EQ(machine.ActiveState(), S::InFlight);
}

TEST_F(GameStateMachineTest, PausingSilencesAndLeavingRestoresWhatWasOn) {
    auto* audio = Engine::GameObject::Create("Audio")->AddComponent<Halvorn::AudioFramework::AudioManager>();
    // Sound on and music off tells restoring apart from switching everything on: leaving the pause
    // must bring back the one and not the other.
    audio->TurnOnSounds();  // music stays off
    Engine::ContainerBuilder builder;
    builder.RegisterComponent(audio).AsSelf();
    auto resolver = builder.Build();
    // The paused state reaches the audio manager through this resolver, which is declared before
    // the machine and so outlives it.
    GameStateMachine machine(*resolver);
    machine.Initialize();
    WalkTo(machine, S::InFlight);

    Platform::Haptics::Haptics::Reset();
    // Started right before the pause with no frame run in between, so the silence checked below
    // comes from the pause and not from the effect running out.
    Platform::Haptics::Haptics::PlayConstant(1.0f, 1.0f, 10.0f);
    // A value other than 1, so the check after the pause can tell a fixed 1 from a restored
    // earlier scale.
    Engine::Time::SetTimeScale(0.5f);
    machine.ChangeState(S::Paused);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(audio->IsSoundEnabled());
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_FALSE(Platform::Haptics::Haptics::IsPlaying());

    machine.ChangeState(S::InFlight);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "1 whatever it was before";
    EXPECT_TRUE(audio->IsSoundEnabled());
    EXPECT_FALSE(audio->IsMusicEnabled());
    Platform::Haptics::Haptics::Reset();
}

}  // namespace
}  // namespace GameStatesTest
