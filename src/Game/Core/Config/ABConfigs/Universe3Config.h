#pragma once
// A/B record: whether the third universe is open.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct Universe3Config {
    static constexpr std::string_view ClassName = "Universe3Config";

    bool enabled = false;

    static void Fields(auto& self, auto& v) { v("enabled", self.enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
