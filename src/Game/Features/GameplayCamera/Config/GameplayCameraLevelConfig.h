#pragma once
// The camera parameter groups of one set of level themes.

#include <vector>

#include "Game/Features/GameplayCamera/Config/GameplayCameraUpgradeGroupConfig.h"

namespace Game::Features::GameplayCamera::Config {

struct GameplayCameraLevelConfig {
    std::vector<GameplayCameraUpgradeGroupConfig> UpgradeGroups;

    static void Fields(auto& self, auto& v) { v("UpgradeGroups", self.UpgradeGroups); }
};

}  // namespace Game::Features::GameplayCamera::Config
