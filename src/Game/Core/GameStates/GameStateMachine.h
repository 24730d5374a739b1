#pragma once
// GameStateMachine: holds the game state, allows only the moves of TransitionGraph and broadcasts
// every change as GameStateChangedSignal. A request made while a transition runs (from a state hook
// or a listener of the signal) waits in one pending slot, the last request winning, and is carried
// out when the running change has been dispatched. Refused requests are logged, never thrown.
//
//   None → Loading;  Loading → Idle;  Idle → Launch, Loading;  Launch → Idle, InFlight;
//   InFlight → Paused, Failed, Completed;  Paused → InFlight, Loading;  Failed, Completed → Loading

#include <map>
#include <memory>
#include <set>

#include "Game/Core/GameStates/AGameState.h"
#include "Game/Core/GameStates/IGameStateMachine.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Di/Resolver.h"

namespace Halvorn::SignalHub {
class SignalHub;
}

namespace Game::Core::GameStates {

class GameStateMachine final : public IGameStateMachine,
                               public Engine::IInitializable,
                               public Engine::IDisposable {
public:
    static const std::map<GameState, std::set<GameState>> TransitionGraph;

    /// resolver injects the state objects; nullptr leaves them uninjected.
    explicit GameStateMachine(Engine::Resolver& resolver);
    GameStateMachine() = default;

    GameState ActiveState() const override { return _activeState; }
    bool Is(GameState state) const override { return _activeState == state; }
    void ChangeState(GameState nextState) override;

    /// Creates the state objects (Idle, Launch, InFlight, Paused, Failed, Completed, Loading).
    void Initialize() override;
    /// Forgets the states without exit hooks or signals; the state reads None again.
    void Dispose() override;

    /// from differs from to, to is not None, and the graph has the edge.
    static bool IsTransitionAllowed(GameState from, GameState to);
    bool isInitialized() const { return _isInitialized; }
    bool transitionInProgress() const { return _transitionInProgress; }

private:
    void RegisterState(std::unique_ptr<AGameState> state);
    void RunTransitions(GameState target);
    void ChangeTo(GameState next);

    Engine::Resolver* _objectResolver = nullptr;
    Halvorn::SignalHub::SignalHub* _signalHub = nullptr;
    std::map<GameState, std::unique_ptr<AGameState>> _gameStates;
    GameState _activeState = GameState::None;
    GameState _pendingTransitionState = GameState::None;
    bool _isInitialized = false;
    bool _transitionInProgress = false;
    bool _hasPendingTransition = false;
};

}  // namespace Game::Core::GameStates
