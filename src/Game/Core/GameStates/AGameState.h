#pragma once
// The base of the state objects: enter and exit hooks around the state they stand for. The exit
// hook runs while the old state is still active, the enter hook with the new one already active.

#include "Game/Core/GameStates/GameState.h"

namespace Game::Core::GameStates {

class AGameState {
public:
    virtual ~AGameState() = default;
    virtual GameState State() const = 0;
    virtual void OnStateEnter(GameState previousState) { (void)previousState; }
    virtual void OnStateExit(GameState nextState) { (void)nextState; }
};

}  // namespace Game::Core::GameStates
