/*
 * Carries out state changes one at a time. ChangeState takes a request, RunTransitions checks it
 * against the graph and repeats while a request made during the change is waiting, and ChangeTo
 * runs the hooks and sends the signal. Initialize has to come first, since requests before it are
 * dropped without a log line; Dispose leads back to that point.
 */
#include "Game/Core/GameStates/GameStateMachine.h"

#include <string>

#include "Game/Core/GameStates/CompletedGameState.h"
#include "Game/Core/GameStates/FailedGameState.h"
#include "Game/Core/GameStates/IdleGameState.h"
#include "Game/Core/GameStates/InFlightGameState.h"
#include "Game/Core/GameStates/LoadingGameState.h"
#include "Game/Core/GameStates/PausedGameState.h"
#include "Game/Core/GameStates/PreparingLaunchGameState.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"

namespace Game::Core::GameStates {

// InFlight has no edge to Loading, so a flight must first pause, fail or complete. A state without
// an entry here could never be left.
const std::map<GameState, std::set<GameState>> GameStateMachine::TransitionGraph = {
    {GameState::None, {GameState::Loading}},
    {GameState::Loading, {GameState::Idle}},
    {GameState::Idle, {GameState::Launch, GameState::Loading}},
    {GameState::Launch, {GameState::Idle, GameState::InFlight}},
    {GameState::InFlight, {GameState::Paused, GameState::Failed, GameState::Completed}},
    {GameState::Paused, {GameState::InFlight, GameState::Loading}},
    {GameState::Failed, {GameState::Loading}},
    {GameState::Completed, {GameState::Loading}},
};

GameStateMachine::GameStateMachine(Engine::Resolver& resolver)
    : _objectResolver(&resolver), _signalHub(resolver.Resolve<Halvorn::SignalHub::SignalHub>()) {}

bool GameStateMachine::IsTransitionAllowed(GameState from, GameState to) {
    if (from == to || to == GameState::None) return false;
    auto it = TransitionGraph.find(from);
    return it != TransitionGraph.end() && it->second.count(to) != 0;
}

void GameStateMachine::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _gameStates.clear();
    RegisterState(std::make_unique<IdleGameState>());
    RegisterState(std::make_unique<PreparingLaunchGameState>());
    RegisterState(std::make_unique<InFlightGameState>());
    RegisterState(std::make_unique<PausedGameState>());
    RegisterState(std::make_unique<FailedGameState>());
    RegisterState(std::make_unique<CompletedGameState>());
    RegisterState(std::make_unique<LoadingGameState>());
}

// Injection comes before storing, so with a resolver set no hook runs on an uninjected object.
// Objects are keyed by their own State(), so a second one for the same state would replace the
// first.
void GameStateMachine::RegisterState(std::unique_ptr<AGameState> state) {
    if (state == nullptr || state->State() == GameState::None) return;
    if (_objectResolver != nullptr)
        if (auto* injectable = dynamic_cast<Engine::IInjectable*>(state.get()))
            _objectResolver->Inject(*injectable);
    GameState key = state->State();
    _gameStates[key] = std::move(state);
}

void GameStateMachine::Dispose() {
    if (!_isInitialized) return;
    _gameStates.clear();
    _isInitialized = false;
    _transitionInProgress = false;
    _hasPendingTransition = false;
    _activeState = GameState::None;
    _pendingTransitionState = GameState::None;
}

void GameStateMachine::ChangeState(GameState nextState) {
    if (!_isInitialized) return;
    if (_transitionInProgress) {
        // Not checked here but against the state active when its turn comes; the caller gets
        // control back before the change is made.
        _pendingTransitionState = nextState;
        _hasPendingTransition = true;
        return;
    }
    RunTransitions(nextState);
}

// Loops instead of recursing: if a listener asks for Idle while Paused → Loading is dispatched,
// the first pass ends in Loading and the second makes Loading → Idle.
void GameStateMachine::RunTransitions(GameState target) {
    _transitionInProgress = true;
    try {
        while (true) {
            _hasPendingTransition = false;
            if (!IsTransitionAllowed(_activeState, target)) {
                Engine::Debug::LogWarning("[GameStateMachine] Invalid transition " +
                                          std::string(GameStateName(_activeState)) + " -> " +
                                          std::string(GameStateName(target)) + ".");
                break;
            }
            ChangeTo(target);
            if (!_hasPendingTransition || !_isInitialized) break;
            target = _pendingTransitionState;
            // A queued request for the state just reached ends quietly; the check at the top of
            // the loop would log it as invalid.
            if (target == _activeState) break;
        }
    } catch (...) {
        // Nothing is rolled back: a throwing exit hook leaves the old state active, a throwing
        // enter hook the new one.
        Engine::Debug::LogException(std::current_exception());
        _hasPendingTransition = false;
        _pendingTransitionState = GameState::None;
    }
    _transitionInProgress = false;
}

void GameStateMachine::ChangeTo(GameState next) {
    if (next == _activeState) return;
    GameState previous = _activeState;
    if (previous != GameState::None)
        if (auto it = _gameStates.find(previous); it != _gameStates.end()) it->second->OnStateExit(next);
    // Set before the enter hook and the signal, so both find the new state in ActiveState. The
    // signal goes last, when the effects of the hooks, such as the restored time scale, are in
    // place.
    _activeState = next;
    if (next != GameState::None)
        if (auto it = _gameStates.find(next); it != _gameStates.end()) it->second->OnStateEnter(previous);
    Halvorn::SignalHub::SignalHub::Get<Signals::GameStateChangedSignal>().Dispatch(previous, next);
}

}  // namespace Game::Core::GameStates
