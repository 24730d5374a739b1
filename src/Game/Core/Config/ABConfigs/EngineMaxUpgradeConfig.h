#pragma once
// A/B record: the engine card stops at the last engine tier.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct EngineMaxUpgradeConfig {
    static constexpr std::string_view ClassName = "EngineMaxUpgradeConfig";

    bool enabled = false;

    static void Fields(auto& self, auto& v) { v("enabled", self.enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
