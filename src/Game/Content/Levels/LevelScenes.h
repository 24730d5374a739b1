#pragma once
// LevelScenes: the level scenes of the game, one per entry of the level catalogue
// (content/Levels/LevelScenes.json, {"levels": [names]}): scene "Scenes/Levels/<Name>" with build
// index 1, 2, ... in catalogue order, built from content/Levels/<Name>.json. The "eventLevels" and
// "vipLevels" lists are levels outside the universes, registered without a build index.
//
// The level file is read when the scene loads, so a file that went missing or was damaged is
// noticed then: its path is logged and the scene is built as the empty fallback level (sky, sun
// and camera), never a crash.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Data/LevelData.h"

namespace Game::Content::Levels {

class LevelScenes {
public:
    static constexpr const char* CatalogueResource = "Levels/LevelScenes";
    static constexpr const char* ScenePathPrefix = "Scenes/Levels/";
    /// The spring festival's event level (outside the universes).
    static constexpr const char* SpringEventLevel = "Level_Spring";

    /// Registers every level of the catalogue; returns how many.
    static int RegisterAll();
    /// Registers the scene of one level (buildIndex -1: none).
    static void Register(const std::string& levelName, int buildIndex);
    /// "Scenes/Levels/<levelName>".
    static std::string ScenePath(std::string_view levelName);
    /// Scene paths registered here, in registration order.
    static const std::vector<std::string>& registeredScenePaths();
    /// The first registered level's scene path, or empty.
    static std::string FirstLevelScenePath();
    /// Forgets the registrations made here (tests; the scene manager keeps its own).
    static void ResetRegistrations();

    /// A fresh copy of a level's data from the built-in catalogue (for a live event to register);
    /// null, logged, when the catalogue has no such level.
    static std::shared_ptr<Data::LevelData> LoadLevelData(std::string_view levelName);

    /// A level's description as its scene builds it: the theme of its level data, the file from
    /// the content folder or, for a level with an asset pack, from the loaded pack only.
    static std::optional<LevelDescription> LoadDescription(std::string_view levelName);
    /// The scene builder of a level: its description when it can be read, else the fallback.
    static void BuildLevelScene(std::string_view levelName);

    /// The engine tier whose plane a level is built with; when empty, the level's defaultTier.
    /// (The upgrades know the player's tier once they are in the game.)
    static inline std::function<int(const LevelDescription&)> planeTierProvider;
};

}  // namespace Game::Content::Levels
