/*
 * Lets a developer run choose where the game starts. Register adds the switches; the level and
 * scene checks return an empty string for a good value and the error text otherwise. The Requested
 * methods read the values back later, and outside a dev-tools run they report no request, whatever
 * was passed.
 */
#include "Game/Core/Startup/DeveloperStart.h"

#include <charconv>

#include "Game/Content/Levels/LevelCatalog.h"
#include "engine/Core/AppRunner.h"
#include "engine/Core/Application.h"
#include "engine/Core/SceneManager.h"

namespace Game::Core::Startup {

namespace {

// The whole text has to be a number: "12a" stops at the a, and "+3", an empty text or a value too
// big for int fails. "-3" does parse, so callers check the range themselves.
std::optional<int> ParseLevel(const std::string& value) {
    int level = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, level);
    if (ec != std::errc() || ptr != end || value.empty()) return std::nullopt;
    return level;
}

// Skips null universes; the sum is the highest number the level switch accepts.
int UniverseLevelCount() {
    int count = 0;
    for (const auto& universe : Content::Levels::LevelCatalog::Load().universes)
        if (universe) count += static_cast<int>(universe->levelDatasList.size());
    return count;
}

}  // namespace

// The level count is taken inside the check, so registering does not itself load the catalog.
void DeveloperStart::Register() {
    Engine::AppRunner::AddDeveloperSwitch(
        {LevelSwitch, "N",
         "start the run at level N (1 = the first level), or 'event' in the live event's level",
         [](const std::string& value) { return ValidateLevel(value, UniverseLevelCount()); }});
    Engine::AppRunner::AddDeveloperSwitch(
        {LowEndSwitch, "", "build every level light, as on a device found slow", nullptr});
    Engine::AppRunner::AddDeveloperSwitch({SceneSwitch, "NAME",
                                           "go to the registered scene NAME after start-up",
                                           [](const std::string& value) { return ValidateScene(value); }});
}

std::string DeveloperStart::ValidateLevel(const std::string& value, int levelCount) {
    if (value == EventLevelValue) return {};
    std::optional<int> level = ParseLevel(value);
    if (!level || *level < 1 || *level > levelCount)
        return "needs a level number from 1 to " + std::to_string(levelCount) + ", got '" + value + "'";
    return {};
}

std::string DeveloperStart::ValidateScene(const std::string& value) {
    if (value.empty() || !Engine::SceneManager::IsRegistered(value))
        return "no scene named '" + value + "' is registered (try LevelSelect, Hangar or a level's path)";
    return {};
}

std::optional<std::string> DeveloperStart::RequestedScene() {
    if (!Engine::Application::isDevToolsRun()) return std::nullopt;
    std::optional<std::string> value = Engine::Application::developerSwitch(SceneSwitch);
    // Registration is tested again here, so a caller never gets a name the scene manager does not
    // know.
    if (!value || !Engine::SceneManager::IsRegistered(*value)) return std::nullopt;
    return value;
}

// Turns the 1-based switch value into a 0-based index: "3" gives 2. The upper end is not tested
// here. The word for the event level is not a number and gives no index; RequestedEventLevel
// answers for it.
std::optional<int> DeveloperStart::RequestedLevelIndex() {
    if (!Engine::Application::isDevToolsRun()) return std::nullopt;
    std::optional<std::string> value = Engine::Application::developerSwitch(LevelSwitch);
    if (!value) return std::nullopt;
    std::optional<int> level = ParseLevel(*value);
    if (!level || *level < 1) return std::nullopt;
    return *level - 1;
}

bool DeveloperStart::RequestedEventLevel() {
    if (!Engine::Application::isDevToolsRun()) return false;
    std::optional<std::string> value = Engine::Application::developerSwitch(LevelSwitch);
    return value && *value == EventLevelValue;
}

}  // namespace Game::Core::Startup
