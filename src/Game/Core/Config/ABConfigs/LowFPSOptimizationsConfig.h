#pragma once
// A/B record: whether a low frame rate switches the lighter level set-up on.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct LowFPSOptimizationsConfig {
    static constexpr std::string_view ClassName = "LowFPSOptimizationsConfig";

    bool checkForOptimizations = false;

    static void Fields(auto& self, auto& v) { v("checkForOptimizations", self.checkForOptimizations); }
};

}  // namespace Game::Core::Config::ABConfigs
