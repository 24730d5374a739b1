#pragma once
// A/B record: the math gates: on, the floating text and the layout per level kind (negative for
// none).

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct MathGatesConfig {
    static constexpr std::string_view ClassName = "MathGatesConfig";

    bool enabled = false;
    bool canvasText = false;
    int32_t sabanaIndex = 0;
    int32_t houseIndex = 0;
    int32_t westernIndex = 0;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("canvasText", self.canvasText);
        v("sabanaIndex", self.sabanaIndex);
        v("houseIndex", self.houseIndex);
        v("westernIndex", self.westernIndex);
    }
};

}  // namespace Game::Core::Config::ABConfigs
