#pragma once
// CharacterTestScene: the developer scene "Scenes/CharacterTest" (outside the game flow; open it
// with --dev-tools --scene Scenes/CharacterTest): a pilot standing on a crate in the sun, walk,
// run and jump animations on its animator, and four buttons (Walk, Run, Jump, Ragdoll) wired by
// a CharacterController.

namespace Game::Content::Levels {

class CharacterTestScene {
public:
    static constexpr const char* ScenePath = "Scenes/CharacterTest";

    /// Registers the scene (once).
    static void Register();
    /// Fills the active scene.
    static void Build();
};

}  // namespace Game::Content::Levels
