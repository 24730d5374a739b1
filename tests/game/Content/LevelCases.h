#pragma once
// The twelve levels and the event level, each with the pack it builds from (universe 2's) and the
// prop kinds of its own theme.

#include <filesystem>
#include <string>
#include <vector>

namespace ContentTest {

struct LevelCase {
    const char* name;
    const char* pack;
    std::vector<std::string> ownKinds;
};

inline const std::vector<LevelCase>& LevelCases() {
    static const std::vector<LevelCase> levels = {
        {"Level_1", "", {"Acacias", "TermiteMounds"}},
        {"Level_2", "", {"Barns", "Silos", "CropFields"}},
        {"Level_3", "", {"Mesas", "Saloons", "WaterTowers"}},
        {"Level_4", "", {"Skyscrapers", "OfficeBlocks", "Cranes"}},
        {"Level_5", "", {"PalmTrees", "Lighthouses", "Boats"}},
        {"Level_6", "", {"Pyramids", "Obelisks", "Dunes"}},
        {"Level_7", "level_mountain", {"SnowPines", "Chalets", "SkiLifts"}},
        {"Level_8", "level_viking", {"Longships", "Longhouses", "RuneStones"}},
        {"Level_9", "level_beach", {"Parasols", "BeachHuts", "Surfboards"}},
        {"Level_10", "level_jurassic", {"Volcanos", "GiantFerns", "LongNecks"}},
        {"Level_11", "level_clouds", {"FloatingIslands", "Balloons"}},
        {"Level_12", "level_nightcity", {"LitTowers", "NeonTowers", "NeonSigns"}},
        {"Level_Spring", "", {"GiantFlowers", "GiantMushrooms", "Tulips"}},
    };
    return levels;
}

/// The delivered pack's folder in the built-in content.
inline std::filesystem::path PackFolder(const char* pack) {
    return std::filesystem::path(PLANE_GAME_CONTENT_DIR) / "AssetPacks" / pack;
}

}  // namespace ContentTest
