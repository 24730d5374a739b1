#pragma once
// Versioned configuration of the flight model's tuning by level theme and engine tier. A key is a
// set of theme bits; the first entry in stored order whose key holds every bit of the level's theme
// serves the level.

#include <optional>
#include <string_view>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Core/Config/SORemoteConfig.h"
#include "Game/Data/LevelTheme.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerLevelConfig.h"
#include "Game/Utils/SerializableDictionary.h"

namespace Game::Features::PlaneFlight::Config {

class PlaneFlightControllerConfig : public Core::Config::JsonRemoteConfig {
public:
    static constexpr std::string_view ClassName = "PlaneFlightControllerConfig";

    Utils::SerializableDictionary<Data::LevelTheme, std::optional<PlaneFlightControllerLevelConfig>>
        LevelConfigsByTheme;

    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("LevelConfigsByTheme", self.LevelConfigsByTheme);
    }
};

class SOPlaneFlightControllerConfig : public Core::Config::SORemoteConfig<PlaneFlightControllerConfig> {};

}  // namespace Game::Features::PlaneFlight::Config
