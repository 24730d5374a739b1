#pragma once
// A/B record: rocket tuning: speed decay after a boost, the low-speed boost, the push force factor
// and the interface variant.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct RocketConfig {
    static constexpr std::string_view ClassName = "RocketConfig";

    bool boostDecay = false;
    bool buffRocket = false;
    float rocketForce = 1.0f;
    int32_t indexVariantUI = 0;

    static void Fields(auto& self, auto& v) {
        v("boostDecay", self.boostDecay);
        v("buffRocket", self.buffRocket);
        v("rocketForce", self.rocketForce);
        v("indexVariantUI", self.indexVariantUI);
    }
};

}  // namespace Game::Core::Config::ABConfigs
