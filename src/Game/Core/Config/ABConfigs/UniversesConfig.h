#pragma once
// A/B record: an order of the universes; fetched but not read by the game.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Game::Core::Config::ABConfigs {

struct UniversesConfig {
    static constexpr std::string_view ClassName = "UniversesConfig";

    bool useOrderList = false;
    std::vector<int32_t> universesDataIndexOrder = {0, 1, 2, 3};

    static void Fields(auto& self, auto& v) {
        v("useOrderList", self.useOrderList);
        v("universesDataIndexOrder", self.universesDataIndexOrder);
    }
};

}  // namespace Game::Core::Config::ABConfigs
