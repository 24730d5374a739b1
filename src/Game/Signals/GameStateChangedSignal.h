#pragma once

#include "Game/Core/GameStates/GameState.h"
#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The game state changed: previous, next (sent after the new state was entered).
class GameStateChangedSignal : public Halvorn::SignalHub::ASignal<Game::Core::GameStates::GameState,
                                                                  Game::Core::GameStates::GameState> {};

}  // namespace Game::Signals
