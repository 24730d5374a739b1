#pragma once
// A/B record: the improved upgrade layout.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct UpgradesUiImprovementsConfig {
    static constexpr std::string_view ClassName = "UpgradesUiImprovementsConfig";

    bool enabled = false;

    static void Fields(auto& self, auto& v) { v("enabled", self.enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
