#pragma once
// GameplayTemplates: the slingshot ropes the gameplay handler instantiates in a level, one per
// slingshot tier (the names the upgrades manager hands out, a thicker and brighter rope each tier).

namespace Game::Content::Levels {

class GameplayTemplates {
public:
    /// Registers the rope templates (again: replaces them).
    static void RegisterAll();
};

}  // namespace Game::Content::Levels
