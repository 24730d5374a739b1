#pragma once
// GameplayFlowOrchestrator: the one place that turns gameplay signals into requests to the game
// state machine: the loading screen, the end of a level's loading, the upgrade screen, the drag
// mode, the launch, the crash and the finish line. It never forces a state: a request outside the
// expected source state is skipped, and only the graph's own edges are asked for, so the two-step
// paths pass through Loading (Paused, Failed, Completed → Idle) or through Idle (Launch → Loading).
//
// A signal that arrives while the state machine is inside a transition has its request queued
// there; a two-step path then cannot take its second step at once. The orchestrator remembers
// that and finishes the path when the queued change has been made, so the flow never stops
// halfway (for instance in Loading with the loading screen already gone).

#include "Game/Core/GameStates/IGameStateMachine.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Di/Resolver.h"

namespace Halvorn::SignalHub {
class SignalHub;
}

namespace Game::Core::Orchestration {

class GameplayFlowOrchestrator final : public Engine::IInitializable, public Engine::IDisposable {
public:
    using GameState = GameStates::GameState;

    explicit GameplayFlowOrchestrator(Engine::Resolver& resolver);
    /// For tests: the machine to drive.
    explicit GameplayFlowOrchestrator(GameStates::IGameStateMachine* gameStateMachine);
    ~GameplayFlowOrchestrator() override;

    void Initialize() override;
    void Dispose() override;

    /// The launch of the slingshot drag handler: try Launch → InFlight.
    void OnLaunchedPlane();

    bool isInitialized() const { return _isInitialized; }
    bool isLoadingScreenVisible() const { return _isLoadingScreenVisible; }

private:
    void OnLevelLoadFinished();
    void OnLoadingScreenVisibilityChanged(bool visible);
    void OnUpgradesShown();
    void OnDragPlaneModeStarted();
    void OnPlaneCrashed();
    void OnPlaneReachedFinishLine(int distance);
    void OnGameStateChanged(GameState previous, GameState next);

    /// Only when the active state is from: ChangeState(to); whether to is now active.
    bool TryChange(GameState from, GameState to);
    void SetMenuFlowState();
    /// The second step of a path whose first step was queued: done after the next change.
    void TrySecondStep(GameState from, GameState via, GameState to);

    GameStates::IGameStateMachine* _gameStateMachine = nullptr;
    Halvorn::SignalHub::SignalHub* _signalHub = nullptr;
    bool _isInitialized = false;
    bool _isLoadingScreenVisible = false;
    bool _continueMenuFlow = false;
    Engine::Subscription _launchedPlane;
};

}  // namespace Game::Core::Orchestration
