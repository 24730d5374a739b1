#pragma once
// What the flight model needs to pick its remote parameter set: the resolved
// PlaneFlightControllerConfig (IRemoteConfigsManager), the active level's theme (IScenesManager's
// level data) and the plane's engine tier for the level (IUpgradesManager). Each is a getter the
// composition root fills; an empty getter ends the lookup like a missing service.

#include <functional>
#include <memory>
#include <optional>

#include "Game/Data/LevelTheme.h"
#include "Game/Features/PlaneFlight/Config/PlaneFlightControllerConfig.h"

namespace Game::Features::PlaneFlight {

using FlightParams = Config::PlaneFlightControllerParams;

struct PlaneFlightControllerConfigHook {
    /// The resolved configuration, or null.
    std::function<std::shared_ptr<const Config::PlaneFlightControllerConfig>()> getConfig;
    /// The active scene's level theme, or nothing without level data.
    std::function<std::optional<Data::LevelTheme>()> getLevelTheme;
    /// The current level's engine upgrade tier (negative when unknown).
    std::function<int()> getEngineTier;
};

}  // namespace Game::Features::PlaneFlight
