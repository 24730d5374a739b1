#pragma once
// A/B record: the navigation bar and its visual variant.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct NavigationBarConfig {
    static constexpr std::string_view ClassName = "NavigationBarConfig";

    bool enabled = false;
    int32_t indexVisual = 0;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("indexVisual", self.indexVisual);
    }
};

}  // namespace Game::Core::Config::ABConfigs
