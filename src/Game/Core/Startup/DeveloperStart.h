#pragma once
// DeveloperStart: the developer switches that choose where a run starts. "--level N" (1 = the
// first level of the first universe) starts at that level as the debug menu's level choice does:
// the level counter moves there and the game goes to it; "--level event" starts in the running
// live event's level. "--scene NAME" loads a registered scene by name or path once start-up is
// done (in place of the level). Accepted only in a developer run.

#include <optional>
#include <string>

namespace Game::Core::Startup {

class DeveloperStart {
public:
    static constexpr const char* LevelSwitch = "--level";
    /// The "--level" value that asks for the live event's level.
    static constexpr const char* EventLevelValue = "event";
    /// Levels go light from the start, as the low-frame-rate path makes them.
    static constexpr const char* LowEndSwitch = "--low-end";
    static constexpr const char* SceneSwitch = "--scene";

    /// Adds the switches to the application runner (before it parses the command line).
    static void Register();
    /// Checks a "--level" value against the number of levels; empty when fine, else why not.
    static std::string ValidateLevel(const std::string& value, int levelCount);
    /// The level index (0-based) the run was asked to start at, or none.
    static std::optional<int> RequestedLevelIndex();
    /// The run was asked to start in the live event's level.
    static bool RequestedEventLevel();
    /// Checks a "--scene" value against the registered scenes; empty when fine, else why not.
    static std::string ValidateScene(const std::string& value);
    /// The scene the run was asked to start in, or none.
    static std::optional<std::string> RequestedScene();
};

}  // namespace Game::Core::Startup
