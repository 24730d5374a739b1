#pragma once

#include "Game/Core/GameStates/AGameState.h"

namespace Game::Core::GameStates {

/// The Loading state; its hooks do nothing.
class LoadingGameState final : public AGameState {
public:
    GameState State() const override { return GameState::Loading; }
};

}  // namespace Game::Core::GameStates
