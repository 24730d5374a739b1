#pragma once
// A/B record: an order of the levels by name; fetched but not read by the game.

#include <string>
#include <string_view>
#include <vector>

namespace Game::Core::Config::ABConfigs {

struct LevelSwitchConfig {
    static constexpr std::string_view ClassName = "LevelSwitchConfig";

    bool enabled = false;
    std::vector<std::string> levelsOrder;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("levelsOrder", self.levelsOrder);
    }
};

}  // namespace Game::Core::Config::ABConfigs
