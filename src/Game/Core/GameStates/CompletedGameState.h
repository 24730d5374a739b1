#pragma once

#include "Game/Core/GameStates/AGameState.h"

namespace Game::Core::GameStates {

/// The Completed state; its hooks do nothing.
class CompletedGameState final : public AGameState {
public:
    GameState State() const override { return GameState::Completed; }
};

}  // namespace Game::Core::GameStates
