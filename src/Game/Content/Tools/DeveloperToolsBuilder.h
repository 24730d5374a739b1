#pragma once
// DeveloperToolsBuilder: the developer tools, built only in a developer run (--dev-tools or a
// debug build); a normal run has none of them.
//   start-up   the SDK debug menu's screen (F1) with the game's page
//   each level DeveloperCommands (keys Left, Right, U, F, A), the debug menu (level select, coins,
//              time scale, finish, close), the flight cheats panel (F2) with the world arrows

namespace Game::Content::Levels {
class LevelSceneReferences;
}

namespace Game::Content::Tools {

class DeveloperToolsBuilder {
public:
    static constexpr int DebugMenuSortingOrder = 5000;
    static constexpr int FlightCheatsSortingOrder = 4900;

    /// The SDK debug menu's screen and the game's page; nothing in a normal run.
    static void BuildStartup();
    /// The level's developer tools; nothing in a normal run.
    static void BuildLevel(Levels::LevelSceneReferences& references);
};

}  // namespace Game::Content::Tools
