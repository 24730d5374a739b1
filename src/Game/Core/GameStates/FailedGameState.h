#pragma once

#include "Game/Core/GameStates/AGameState.h"

namespace Game::Core::GameStates {

/// The Failed state; its hooks do nothing.
class FailedGameState final : public AGameState {
public:
    GameState State() const override { return GameState::Failed; }
};

}  // namespace Game::Core::GameStates
