#pragma once
// A/B record: players who purchased wait 360 seconds between rewarded videos instead of the gem
// cooldown.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct PurchaserConfig {
    static constexpr std::string_view ClassName = "PurchaserConfig";

    bool nerfPurchaser = false;

    static void Fields(auto& self, auto& v) { v("nerfPurchaser", self.nerfPurchaser); }
};

}  // namespace Game::Core::Config::ABConfigs
