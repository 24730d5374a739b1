#pragma once
// AnalyticsUtils: the parameter dictionaries that describe the player's situation in analytics
// records. Services are resolved through the static resolver on every call; without them the
// dictionary gets what can still be read (nothing, without a container).

#include <string>

#include <nlohmann/json.hpp>

namespace Game::Utils::Others {

class AnalyticsUtils {
public:
    /// Upgrade levels (universe-wide and on the map), attempts, universe and level position, mode,
    /// level name, best distance and its percentage ("F2" text).
    static void PopulateContextParameters(nlohmann::json& parameters);
    /// "distance_over_attempt", "replying" (replayed from the hangar), "is_last_wave",
    /// "progression_type" ("VIP" or "main").
    static void PopulateLevelParameters(nlohmann::json& parameters);
    /// Two decimals, locale-independent ("F2": 45.5 -> "45.50").
    static std::string FixedTwo(double value);
};

}  // namespace Game::Utils::Others
