/*
 * Fills JSON objects with the player's progress and the current attempt for analytics. Both
 * Populate methods resolve their services anew on each call and write into the caller's object,
 * overwriting keys of the same name and leaving the others. The context method leaves out values
 * whose service is absent, whereas the level method writes its four keys regardless, with
 * defaults.
 */
#include "Game/Utils/Others/AnalyticsUtils.h"

#include <charconv>

#include "Game/Core/DI/DiResolver.h"
#include "Game/Data/LevelData.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Universes/IUniversesManager.h"

namespace Game::Utils::Others {

namespace {

using Core::DI::DiResolver;
using Managers::Upgrades::UpgradeType;

}  // namespace

// Formats through std::to_chars, which ignores the locale. The buffer holds up to 61 integer
// digits besides the point and two decimals; a longer value fails and gives "0.00".
std::string AnalyticsUtils::FixedTwo(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0.00");
}

void AnalyticsUtils::PopulateContextParameters(nlohmann::json& parameters) {
    // Writing by key into a JSON array, number or string would throw, so anything but an object is
    // replaced by an empty one.
    if (!parameters.is_object()) parameters = nlohmann::json::object();
    auto* data = DiResolver::Resolve<Managers::PersistentDataManager>();
    auto* scenes = DiResolver::Resolve<Managers::Scenes::IScenesManager>();
    auto* universes = DiResolver::Resolve<Managers::Universes::IUniversesManager>();
    if (data != nullptr) {
        parameters["slingshot_lvl_universe"] = data->GetDisplayingUpgradeLevel(UpgradeType::Slingshot);
        parameters["engine_lvl_universe"] = data->GetDisplayingUpgradeLevel(UpgradeType::Engine);
        parameters["income_lvl_universe"] = data->GetDisplayingUpgradeLevel(UpgradeType::Income);
        parameters["rocket_lvl_universe"] = data->RocketLevel();
        parameters["slingshot_lvl_map"] = data->GetUpgradeLevelOnMap(UpgradeType::Slingshot);
        parameters["engine_lvl_map"] = data->GetUpgradeLevelOnMap(UpgradeType::Engine);
        parameters["income_lvl_map"] = data->GetUpgradeLevelOnMap(UpgradeType::Income);
        // The rocket level is one for the whole game: the map's value is the same.
        parameters["rocket_lvl_map"] = data->RocketLevel();
        // The two counters differ in scope: attempt_count covers the map, wave the current level.
        parameters["attempt_count"] = data->GetCurrentMapAttemptCount();
        parameters["wave"] = data->GetCurrentLevelAttemptCount();
    }
    if (universes != nullptr) {
        // Indices count from 0 and the reported positions from 1, so index 0 is sent as 1.
        parameters["universe_index"] = universes->GetCurrentUniverseDataIndex() + 1;
        int inUniverse = universes->GetActiveSceneLevelDataIndexInUniverse() + 1;
        parameters["universe_level"] = inUniverse;
        parameters["macro_level"] = inUniverse;
    }
    parameters["mode"] = "normal";
    if (scenes != nullptr) {
        auto level = scenes->GetActiveSceneLevelData();
        // The key is written even without a level, then as empty text.
        parameters["level_name"] = level != nullptr ? level->levelName : std::string();
        // Best distances need both services: the scenes manager gives the path under which the
        // persistent data is asked.
        if (data != nullptr) {
            std::string path = scenes->GetActiveScenePath();
            parameters["best_distance"] = data->GetLevelCurrentBestDistance(path);
            // Progress is a fraction, so 0.5 is sent as the text "50.00", while best_distance
            // above is not turned into text.
            parameters["best_distance_percentage"] = FixedTwo(data->GetLevelCurrentProgress(path) * 100.0);
        }
    }
}

void AnalyticsUtils::PopulateLevelParameters(nlohmann::json& parameters) {
    if (!parameters.is_object()) parameters = nlohmann::json::object();
    auto* data = DiResolver::Resolve<Managers::PersistentDataManager>();
    auto* scenes = DiResolver::Resolve<Managers::Scenes::IScenesManager>();
    auto* universes = DiResolver::Resolve<Managers::Universes::IUniversesManager>();
    parameters["distance_over_attempt"] =
        universes != nullptr ? universes->GetCurrentLevelDistanceOverAttempt() : 0.0f;
    parameters["replying"] = data != nullptr && data->ReplayingLevelFromHangar();
    parameters["is_last_wave"] = true;
    // The && binds before the ?:, so a missing scenes manager gives "main".
    parameters["progression_type"] = scenes != nullptr && scenes->ActiveSceneIsVIPLevel() ? "VIP" : "main";
}

}  // namespace Game::Utils::Others
