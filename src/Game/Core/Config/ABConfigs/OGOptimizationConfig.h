#pragma once
// A/B record: the lighter set-up for low-end devices: switches, the water variant and the grass
// mode.

#include <cstdint>
#include <string_view>

#include "Game/Core/Config/ABConfigs/OGGrassMode.h"

namespace Game::Core::Config::ABConfigs {

struct OGOptimizationConfig {
    static constexpr std::string_view ClassName = "OGOptimizationConfig";

    bool enabled = false;
    bool enabled_lowquality = false;
    int32_t index_water_opti = 0;
    OGGrassMode grass_mode = OGGrassMode::Animated;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("enabled_lowquality", self.enabled_lowquality);
        v("index_water_opti", self.index_water_opti);
        v("grass_mode", self.grass_mode);
    }
};

}  // namespace Game::Core::Config::ABConfigs
