#pragma once
// A/B record: which loading screens are used.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Game::Core::Config::ABConfigs {

struct LoadingScreensConfig {
    static constexpr std::string_view ClassName = "LoadingScreensConfig";

    std::vector<int32_t> screenIndex = {0};

    static void Fields(auto& self, auto& v) { v("screenIndex", self.screenIndex); }
};

}  // namespace Game::Core::Config::ABConfigs
