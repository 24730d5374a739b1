#pragma once
// The built-in universes and levels: "Levels/Levels" lists every level (the LevelData fields, the
// theme by name), "Levels/Universes" lists the universes in play order, each as the scene paths of
// its levels, and the VIP level lists of the scene flow. A level that cannot be read, a second
// level with the same scene path and a universe entry naming no level are logged and skipped; a
// level may sit in several universes (the same level then appears twice).

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Game/Data/LevelData.h"
#include "Game/Data/UniverseData.h"

namespace Game::Content::Levels {

struct LevelCatalog {
    std::vector<std::shared_ptr<Data::LevelData>> allLevels;
    std::vector<std::shared_ptr<Data::UniverseData>> universes;
    std::vector<std::shared_ptr<Data::LevelData>> vipLevels;
    std::vector<std::shared_ptr<Data::LevelData>> universe3VipLevels;

    static constexpr const char* LevelsResource = "Levels/Levels";
    static constexpr const char* UniversesResource = "Levels/Universes";

    /// The built-in catalogue (empty, after an error, when the resources are missing). Read once
    /// while the resources stay the same; every call hands out levels of its own, since the scene
    /// flow marks them at run time.
    static LevelCatalog Load();
    static LevelCatalog FromJson(const nlohmann::ordered_json& levels,
                                 const nlohmann::ordered_json& universes);
    /// A copy with levels and universes of its own (the universes naming the copied levels).
    LevelCatalog DeepCopy() const;
    /// The level with that scene path, or null.
    std::shared_ptr<Data::LevelData> Find(std::string_view scenePath) const;
};

}  // namespace Game::Content::Levels
