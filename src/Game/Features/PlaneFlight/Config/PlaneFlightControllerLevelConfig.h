#pragma once
// The flight tuning of one set of level themes, by engine upgrade tier (an entry may be null).

#include <cstdint>
#include <optional>

#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerParams.h"
#include "Game/Utils/SerializableDictionary.h"

namespace Game::Features::PlaneFlight::Config {

struct PlaneFlightControllerLevelConfig {
    Utils::SerializableDictionary<int32_t, std::optional<PlaneFlightControllerParams>> Upgrades;

    static void Fields(auto& self, auto& v) { v("Upgrades", self.Upgrades); }
};

}  // namespace Game::Features::PlaneFlight::Config
