#pragma once
// A/B record: the safe limits around the level.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct SafeLimitsConfig {
    static constexpr std::string_view ClassName = "SafeLimitsConfig";

    bool enabled = false;

    static void Fields(auto& self, auto& v) { v("enabled", self.enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
