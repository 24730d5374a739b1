/*
 * Looks a state up in a fixed table by its enum number, so the order of the table must follow the
 * enum's values; any other number reads "Unknown".
 */
#include "Game/Core/GameStates/GameState.h"

#include <array>

namespace Game::Core::GameStates {

std::string_view GameStateName(GameState state) {
    static constexpr std::array<std::string_view, GameStateCount> names = {
        "None", "Loading", "Idle", "Launch", "InFlight", "Paused", "Failed", "Completed"};
    auto index = static_cast<int32_t>(state);
    if (index < 0 || index >= GameStateCount) return "Unknown";
    return names[static_cast<size_t>(index)];
}

}  // namespace Game::Core::GameStates
