#pragma once
// A/B record: the lucky drop: how often, its earnings factor and from which level and engine price
// it starts.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct Luckydrop {
    static constexpr std::string_view ClassName = "Luckydrop";

    bool enabled = false;
    int32_t dropEachXmin = 4;
    int32_t earningsMultiplier = 1;
    int32_t startFromLevel = 0;
    int32_t startFromEngineUpgrade = 1;
    bool useUIVersion = false;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("dropEachXmin", self.dropEachXmin);
        v("earningsMultiplier", self.earningsMultiplier);
        v("startFromLevel", self.startFromLevel);
        v("startFromEngineUpgrade", self.startFromEngineUpgrade);
        v("useUIVersion", self.useUIVersion);
    }
};

}  // namespace Game::Core::Config::ABConfigs
