#pragma once

#include "Game/Core/GameStates/AGameState.h"

namespace Game::Core::GameStates {

/// The Idle state; its hooks do nothing.
class IdleGameState final : public AGameState {
public:
    GameState State() const override { return GameState::Idle; }
};

}  // namespace Game::Core::GameStates
