#pragma once
// A/B record: levels with a small-wings tier list use it.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct SmallWingsPlaneUpgradeConfig {
    static constexpr std::string_view ClassName = "SmallWingsPlaneUpgradeConfig";

    bool Enabled = false;

    static void Fields(auto& self, auto& v) { v("Enabled", self.Enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
