#pragma once
// A/B record: the get-all button; fetched but not read by the game.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct GetAllButtonConfig {
    static constexpr std::string_view ClassName = "GetAllButtonConfig";

    bool active = false;
    bool visibleOnlyWhenEnabled = false;
    int32_t neededFlightsAmount = 3;

    static void Fields(auto& self, auto& v) {
        v("active", self.active);
        v("visibleOnlyWhenEnabled", self.visibleOnlyWhenEnabled);
        v("neededFlightsAmount", self.neededFlightsAmount);
    }
};

}  // namespace Game::Core::Config::ABConfigs
