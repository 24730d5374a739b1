#pragma once
// A/B record: upgrade levels per tier: steps when above 0, else stepsPerLevels by global level
// index.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Game::Core::Config::ABConfigs {

struct UpgradeCardSteps {
    static constexpr std::string_view ClassName = "UpgradeCardSteps";

    int32_t steps = -1;
    std::vector<int32_t> stepsPerLevels;

    static void Fields(auto& self, auto& v) {
        v("steps", self.steps);
        v("stepsPerLevels", self.stepsPerLevels);
    }
};

}  // namespace Game::Core::Config::ABConfigs
