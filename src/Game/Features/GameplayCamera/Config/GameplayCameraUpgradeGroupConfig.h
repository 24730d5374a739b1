#pragma once
// The camera parameters for a set of engine tiers; a group without tiers is the default of its
// level configuration.

#include <cstdint>
#include <optional>
#include <vector>

#include "Game/Features/GameplayCamera/Config/GameplayCameraParams.h"

namespace Game::Features::GameplayCamera::Config {

struct GameplayCameraUpgradeGroupConfig {
    std::vector<int32_t> UpgradeTiers;
    std::optional<GameplayCameraParams> Params = GameplayCameraParams{};

    static void Fields(auto& self, auto& v) {
        v("UpgradeTiers", self.UpgradeTiers);
        v("Params", self.Params);
    }
};

}  // namespace Game::Features::GameplayCamera::Config
