/*
 * Turns gameplay signals into state requests in two ways. Crash, finish line, drag and launch each
 * ask for one fixed edge through TryChange. Level loading, the loading screen and the upgrade
 * screen all lead to SetMenuFlowState, which picks the goal from the active state and the
 * remembered screen visibility. Paths of two steps go through TrySecondStep, and
 * OnGameStateChanged resumes them when the machine had to queue the first step.
 */
#include "Game/Core/Orchestration/GameplayFlowOrchestrator.h"

#include "Game/Signals/DragPlaneModeStartedSignal.h"
#include "Game/Signals/GameStateChangedSignal.h"
#include "Game/Signals/LevelLoadFinishedSignal.h"
#include "Game/Signals/LoadingScreenVisibilityChangedSignal.h"
#include "Game/Signals/PlaneCrashedSignal.h"
#include "Game/Signals/PlaneReachedFinishLineSignal.h"
#include "Game/Signals/UpgradesShownSignal.h"
#include "Game/UI/Handlers/Others/PlaneDragHandler.h"
#include "Halvorn/SignalHub/SignalHub.h"

namespace Game::Core::Orchestration {

using GameStates::GameState;
using Halvorn::SignalHub::SignalHub;

GameplayFlowOrchestrator::GameplayFlowOrchestrator(Engine::Resolver& resolver)
    : _gameStateMachine(resolver.Resolve<GameStates::IGameStateMachine>()),
      _signalHub(resolver.Resolve<SignalHub>()) {}

GameplayFlowOrchestrator::GameplayFlowOrchestrator(GameStates::IGameStateMachine* gameStateMachine)
    : _gameStateMachine(gameStateMachine) {}

// The listeners hold a raw this, so they have to be gone before the object is. After an earlier
// Dispose the call does nothing.
GameplayFlowOrchestrator::~GameplayFlowOrchestrator() {
    Dispose();
}

void GameplayFlowOrchestrator::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    SignalHub::Get<Signals::LevelLoadFinishedSignal>().AddListener(
        this, &GameplayFlowOrchestrator::OnLevelLoadFinished);
    SignalHub::Get<Signals::LoadingScreenVisibilityChangedSignal>().AddListener(
        this, &GameplayFlowOrchestrator::OnLoadingScreenVisibilityChanged);
    SignalHub::Get<Signals::UpgradesShownSignal>().AddListener(this,
                                                               &GameplayFlowOrchestrator::OnUpgradesShown);
    SignalHub::Get<Signals::DragPlaneModeStartedSignal>().AddListener(
        this, &GameplayFlowOrchestrator::OnDragPlaneModeStarted);
    SignalHub::Get<Signals::PlaneCrashedSignal>().AddListener(this,
                                                              &GameplayFlowOrchestrator::OnPlaneCrashed);
    SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().AddListener(
        this, &GameplayFlowOrchestrator::OnPlaneReachedFinishLine);
    // Needed for the two-step paths: this is how the orchestrator learns that a queued first step
    // was made.
    SignalHub::Get<Signals::GameStateChangedSignal>().AddListener(
        this, &GameplayFlowOrchestrator::OnGameStateChanged);
    _launchedPlane =
        UI::Handlers::Others::PlaneDragHandler::onLaunchedPlane.Subscribe([this] { OnLaunchedPlane(); });
}

// Mirrors Initialize: a listener added there needs its removal here. The flags are cleared too, so
// a new Initialize starts with the loading screen taken as hidden and no path left open.
void GameplayFlowOrchestrator::Dispose() {
    if (!_isInitialized) return;
    SignalHub::Get<Signals::LevelLoadFinishedSignal>().RemoveListener(
        this, &GameplayFlowOrchestrator::OnLevelLoadFinished);
    SignalHub::Get<Signals::LoadingScreenVisibilityChangedSignal>().RemoveListener(
        this, &GameplayFlowOrchestrator::OnLoadingScreenVisibilityChanged);
    SignalHub::Get<Signals::UpgradesShownSignal>().RemoveListener(this,
                                                                  &GameplayFlowOrchestrator::OnUpgradesShown);
    SignalHub::Get<Signals::DragPlaneModeStartedSignal>().RemoveListener(
        this, &GameplayFlowOrchestrator::OnDragPlaneModeStarted);
    SignalHub::Get<Signals::PlaneCrashedSignal>().RemoveListener(this,
                                                                 &GameplayFlowOrchestrator::OnPlaneCrashed);
    SignalHub::Get<Signals::PlaneReachedFinishLineSignal>().RemoveListener(
        this, &GameplayFlowOrchestrator::OnPlaneReachedFinishLine);
    SignalHub::Get<Signals::GameStateChangedSignal>().RemoveListener(
        this, &GameplayFlowOrchestrator::OnGameStateChanged);
    _launchedPlane.Reset();
    _isInitialized = false;
    _isLoadingScreenVisible = false;
    _continueMenuFlow = false;
}

void GameplayFlowOrchestrator::OnLevelLoadFinished() {
    SetMenuFlowState();
}

void GameplayFlowOrchestrator::OnLoadingScreenVisibilityChanged(bool visible) {
    // Stored before the decision that reads it; later level-load and upgrade signals decide by the
    // same value.
    _isLoadingScreenVisible = visible;
    SetMenuFlowState();
}

void GameplayFlowOrchestrator::OnUpgradesShown() {
    SetMenuFlowState();
}

void GameplayFlowOrchestrator::OnDragPlaneModeStarted() {
    TryChange(GameState::Idle, GameState::Launch);
}

// A crash reported once Completed is active finds InFlight gone and is dropped, and so is the
// finish line after a crash.
void GameplayFlowOrchestrator::OnPlaneCrashed() {
    TryChange(GameState::InFlight, GameState::Failed);
}

void GameplayFlowOrchestrator::OnPlaneReachedFinishLine(int) {
    TryChange(GameState::InFlight, GameState::Completed);
}

void GameplayFlowOrchestrator::OnLaunchedPlane() {
    TryChange(GameState::Launch, GameState::InFlight);
}

void GameplayFlowOrchestrator::OnGameStateChanged(GameState, GameState) {
    if (!_continueMenuFlow) return;
    // The first step of a two-step path was made: aim again from where the game now is.
    _continueMenuFlow = false;
    // The flag is cleared before this call because the call may set it again. The machine is still
    // dispatching at this point, so a request made now is queued in its turn.
    SetMenuFlowState();
}

// ChangeState reports nothing, so the state is read back. False means a wrong source state, a
// refusal or a request still queued in the machine.
bool GameplayFlowOrchestrator::TryChange(GameState from, GameState to) {
    if (_gameStateMachine == nullptr || !_gameStateMachine->Is(from)) return false;
    _gameStateMachine->ChangeState(to);
    return _gameStateMachine->Is(to);
}

// With the machine at rest, Paused to Idle makes Paused → Loading and Loading → Idle within this
// call. When the first request is queued, from is still active and the flag leaves the rest to
// OnGameStateChanged. When from is no longer active either, another change came in between and
// nothing more is asked. The machine must not be null here; SetMenuFlowState has checked that.
void GameplayFlowOrchestrator::TrySecondStep(GameState from, GameState via, GameState to) {
    if (TryChange(from, via)) {
        TryChange(via, to);
    } else if (_gameStateMachine->Is(from)) {
        // Queued inside a running transition: finish once it has been made.
        _continueMenuFlow = true;
    }
}

// The goal is Loading while the loading screen shows and Idle otherwise. From None a call asks
// only for Loading; a later signal moves on to Idle.
void GameplayFlowOrchestrator::SetMenuFlowState() {
    if (_gameStateMachine == nullptr) return;
    GameState state = _gameStateMachine->ActiveState();
    if (state == GameState::None) {
        TryChange(GameState::None, GameState::Loading);
        return;
    }
    if (state == GameState::InFlight) return;  // a flight is never interrupted by these events
    if (_isLoadingScreenVisible) {
        // Launch has no edge to Loading, so it goes by way of Idle. With Loading already active
        // there is nothing to ask for.
        switch (state) {
            case GameState::Idle:
            case GameState::Paused:
            case GameState::Failed:
            case GameState::Completed:
                _gameStateMachine->ChangeState(GameState::Loading);
                break;
            case GameState::Launch:
                TrySecondStep(GameState::Launch, GameState::Idle, GameState::Loading);
                break;
            default:
                break;
        }
        return;
    }
    // Launch may fall back to Idle directly, but a paused or ended flight has no such edge: Failed
    // goes to Loading first, then to Idle.
    switch (state) {
        case GameState::Loading:
        case GameState::Launch:
            _gameStateMachine->ChangeState(GameState::Idle);
            break;
        case GameState::Paused:
        case GameState::Failed:
        case GameState::Completed:
            TrySecondStep(state, GameState::Loading, GameState::Idle);
            break;
        default:
            break;
    }
}

}  // namespace Game::Core::Orchestration
