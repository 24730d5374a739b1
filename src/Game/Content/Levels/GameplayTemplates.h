#pragma once
// GameplayTemplates: the templates the gameplay handler instantiates in a level: one slingshot
// rope per slingshot tier (the names the upgrades manager hands out, a thicker and brighter rope
// each tier) and the flag pole a crashed plane's distance is planted with.

namespace Game::Content::Levels {

class GameplayTemplates {
public:
    static constexpr const char* FlagPole = "Gameplay/FlagPole";

    /// Registers the rope and flag-pole templates (again: replaces them).
    static void RegisterAll();
};

}  // namespace Game::Content::Levels
