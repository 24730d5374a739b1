#pragma once
// A/B record: whether the permanent double-coins offer is shown.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct PermanentDoubleCoinsConfig {
    static constexpr std::string_view ClassName = "PermanentDoubleCoinsConfig";

    bool showOffer = false;

    static void Fields(auto& self, auto& v) { v("showOffer", self.showOffer); }
};

}  // namespace Game::Core::Config::ABConfigs
