#pragma once
// A/B record: the floating offer buttons and their arrangement.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct FloatingButtonConfig {
    static constexpr std::string_view ClassName = "FloatingButtonConfig";

    bool enabled = false;
    int32_t indexVisual = 0;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("indexVisual", self.indexVisual);
    }
};

}  // namespace Game::Core::Config::ABConfigs
