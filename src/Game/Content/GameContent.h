#pragma once
// GameContent: registers the game's built-in content with the engine at start-up: the plane
// templates of the engine tiers and the level scenes. Call once before the first scene loads.

namespace Game::Content {

class GameContent {
public:
    /// Plane templates first: the levels name them.
    static void Register();
};

}  // namespace Game::Content
