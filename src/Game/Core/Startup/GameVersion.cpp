/*
 * Returns a string literal, so the pointer stays valid throughout.
 */
#include "Game/Core/Startup/GameVersion.h"

namespace Game::Core::Startup {

const char* GameVersion() { return "0.1.0"; }

}  // namespace Game::Core::Startup
