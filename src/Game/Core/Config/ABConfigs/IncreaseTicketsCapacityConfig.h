/*
 * Holds one switch, off by default, which the Fields template hands to a visitor under the key
 * "enabled".
 */
#pragma once
// A/B record: the ticket-capacity product.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct IncreaseTicketsCapacityConfig {
    static constexpr std::string_view ClassName = "IncreaseTicketsCapacityConfig";

    bool enabled = false;

    static void Fields(auto& self, auto& v) { v("enabled", self.enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
