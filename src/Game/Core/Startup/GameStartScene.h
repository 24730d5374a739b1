#pragma once

namespace Game::Core::Startup {

/// The boot scene "GameStart" at build index 0.
class GameStartScene {
public:
    static constexpr const char* Path = "Scenes/GameStart";
    /// Registers the scene with the scene manager.
    static void Register();
};

}  // namespace Game::Core::Startup
