#pragma once
// The boot scene "GameStart" at build index 0, and the placeholder level scene the start-up goes
// to while the scene flow is not in the game.
//
// The boot scene holds one object that survives scene loads, "GameScope", carrying the
// composition root; under it the start-up settings and bootstrapper ("GameStartup"), the event
// subscriber, the audio manager, and the inactive managers root with the managers.

namespace Engine {
class Scene;
}

namespace Game::Core::Startup {

class GameStartScene {
public:
    static constexpr const char* Path = "Scenes/GameStart";
    static constexpr const char* PlaceholderLevelPath = "Scenes/PlaceholderLevel";
    /// Registers the boot scene and the placeholder level with the scene manager.
    static void Register();
    /// Fills a scene with the boot objects (the scene builder of "GameStart").
    static void Build(Engine::Scene scene);
};

}  // namespace Game::Core::Startup
