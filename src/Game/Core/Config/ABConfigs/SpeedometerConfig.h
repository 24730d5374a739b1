#pragma once
// A/B record: speedometer switch; fetched but not read by the game.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct SpeedometerConfig {
    static constexpr std::string_view ClassName = "SpeedometerConfig";

    bool showSpeedometer = false;

    static void Fields(auto& self, auto& v) { v("showSpeedometer", self.showSpeedometer); }
};

}  // namespace Game::Core::Config::ABConfigs
