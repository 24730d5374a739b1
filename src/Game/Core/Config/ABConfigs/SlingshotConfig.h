#pragma once
// A/B record: the power launch (master slingshot) offer and power bar.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct SlingshotConfig {
    static constexpr std::string_view ClassName = "SlingshotConfig";

    bool enablePowerLaunch = false;

    static void Fields(auto& self, auto& v) { v("enablePowerLaunch", self.enablePowerLaunch); }
};

}  // namespace Game::Core::Config::ABConfigs
