#pragma once
// A/B record: finish-line distance factors by global level index.

#include <string_view>
#include <vector>

namespace Game::Core::Config::ABConfigs {

struct LevelsDistanceConfig {
    static constexpr std::string_view ClassName = "LevelsDistanceConfig";

    bool enabled = false;
    std::vector<float> distancesFactor;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("distancesFactor", self.distancesFactor);
    }
};

}  // namespace Game::Core::Config::ABConfigs
