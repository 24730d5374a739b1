/*
 * Pairs the end panel switch with a variation number; a missing or unreadable remote record leaves
 * the panel on at variation 1.
 */
#pragma once
// A/B record: the after-crash panel variant.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct UIConfig {
    static constexpr std::string_view ClassName = "UIConfig";

    bool enabledEndPanelV2 = true;
    int32_t indexVariation = 1;

    static void Fields(auto& self, auto& v) {
        v("enabledEndPanelV2", self.enabledEndPanelV2);
        v("indexVariation", self.indexVariation);
    }
};

}  // namespace Game::Core::Config::ABConfigs
