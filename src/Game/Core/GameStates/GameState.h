#pragma once
// The one coarse state of the game.

#include <cstdint>
#include <string_view>

namespace Game::Core::GameStates {

enum class GameState : int32_t {
    None = 0,       ///< before the first transition; never a target
    Loading = 1,    ///< a level is loading or the loading screen shows
    Idle = 2,       ///< the upgrade screen between flights
    Launch = 3,     ///< the plane waits on the slingshot
    InFlight = 4,   ///< the plane flies
    Paused = 5,     ///< a flight is suspended
    Failed = 6,     ///< the flight ended by a crash
    Completed = 7,  ///< the flight ended at the finish line
};

inline constexpr int GameStateCount = 8;

/// The value's name ("InFlight"); the number for a value outside the enumeration.
std::string_view GameStateName(GameState state);

}  // namespace Game::Core::GameStates
