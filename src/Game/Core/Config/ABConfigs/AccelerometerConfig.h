#pragma once
// A/B record: steering by tilting the device.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct AccelerometerConfig {
    static constexpr std::string_view ClassName = "AccelerometerConfig";

    bool enabled = false;

    static void Fields(auto& self, auto& v) { v("enabled", self.enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
