#pragma once
// A/B record: golden wings: on, from which level counter, the lift force and the time by upgrade
// level (seconds).

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct GoldenWingsConfig {
    static constexpr std::string_view ClassName = "GoldenWingsConfig";

    bool enabled = false;
    int32_t minLevel = 0;
    float force = 100.0f;
    float baseTime = 1.5f;
    float timePerLevel = 0.5f;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("minLevel", self.minLevel);
        v("force", self.force);
        v("baseTime", self.baseTime);
        v("timePerLevel", self.timePerLevel);
    }
};

}  // namespace Game::Core::Config::ABConfigs
