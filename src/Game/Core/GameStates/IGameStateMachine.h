#pragma once

#include "Game/Core/GameStates/GameState.h"

namespace Game::Core::GameStates {

class IGameStateMachine {
public:
    virtual ~IGameStateMachine() = default;
    virtual GameState ActiveState() const = 0;
    virtual bool Is(GameState state) const = 0;
    /// Requests a change; a refused one is logged, never reported to the caller.
    virtual void ChangeState(GameState nextState) = 0;
};

}  // namespace Game::Core::GameStates
