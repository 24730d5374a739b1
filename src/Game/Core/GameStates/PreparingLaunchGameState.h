#pragma once

#include "Game/Core/GameStates/AGameState.h"

namespace Game::Core::GameStates {

/// The Launch state; its hooks do nothing.
class PreparingLaunchGameState final : public AGameState {
public:
    GameState State() const override { return GameState::Launch; }
};

}  // namespace Game::Core::GameStates
