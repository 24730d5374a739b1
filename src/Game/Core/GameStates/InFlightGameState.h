#pragma once

#include "Game/Core/GameStates/AGameState.h"

namespace Game::Core::GameStates {

/// The InFlight state; its hooks do nothing.
class InFlightGameState final : public AGameState {
public:
    GameState State() const override { return GameState::InFlight; }
};

}  // namespace Game::Core::GameStates
