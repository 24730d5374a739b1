#pragma once
// A/B record: coins and the income level are kept across universes.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct PersistCoinsConfig {
    static constexpr std::string_view ClassName = "PersistCoinsConfig";

    bool enabled = false;

    static void Fields(auto& self, auto& v) { v("enabled", self.enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
