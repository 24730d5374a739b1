#pragma once

namespace Game::Core::Startup {

/// The application version the remote configurations are compared against ("X.Y.Z").
const char* GameVersion();

}  // namespace Game::Core::Startup
