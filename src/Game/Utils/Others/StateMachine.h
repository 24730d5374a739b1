#pragma once
// StateMachine: a small routine-per-state machine. SetState stops the running state's routine,
// remembers the state function, calls it and runs the routine it returns on this component.
// A state is named by a key given with its function, so CurrentStateIsState can compare them.

#include <functional>
#include <string>

#include "Game/Core/GameBehaviour.h"

namespace Game::Utils::Others {

class StateMachine : public Game::Core::GameBehaviour {
public:
    using StateFunction = std::function<Engine::Routine()>;

    void SetState(std::string stateKey, StateFunction stateFunction);
    void StopCurrentState();
    bool CurrentStateIsState(const std::string& stateKey) const {
        return !_currentKey.empty() && _currentKey == stateKey;
    }

private:
    Engine::Coroutine _currentStateRoutine;
    std::string _currentKey;
};

}  // namespace Game::Utils::Others
