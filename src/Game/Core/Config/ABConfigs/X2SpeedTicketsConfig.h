#pragma once
// A/B record: the double ticket-recharge-speed product.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct X2SpeedTicketsConfig {
    static constexpr std::string_view ClassName = "X2SpeedTicketsConfig";

    bool enabled = false;

    static void Fields(auto& self, auto& v) { v("enabled", self.enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
