#pragma once
// A/B record: the collectibles and the ids of the live groups.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Game::Core::Config::ABConfigs {

struct CollectiblesConfig {
    static constexpr std::string_view ClassName = "CollectiblesConfig";

    bool Enabled = false;
    std::vector<int32_t> ActiveGroups;

    static void Fields(auto& self, auto& v) {
        v("Enabled", self.Enabled);
        v("ActiveGroups", self.ActiveGroups);
    }
};

}  // namespace Game::Core::Config::ABConfigs
