/*
 * Replaces one running routine with another, keeping its key alongside.
 */
#include "Game/Utils/Others/StateMachine.h"

namespace Game::Utils::Others {

void StateMachine::SetState(std::string stateKey, StateFunction stateFunction) {
    // Stopping also clears the key, so the new one is stored afterwards.
    StopCurrentState();
    _currentKey = std::move(stateKey);
    if (stateFunction) _currentStateRoutine = StartRoutine(stateFunction());
}

void StateMachine::StopCurrentState() {
    StopRoutine(_currentStateRoutine);
    _currentStateRoutine = {};
    _currentKey.clear();
}

}  // namespace Game::Utils::Others
