#pragma once
// A/B record: the skin shop in the hangar.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct SkinShopConfig {
    static constexpr std::string_view ClassName = "SkinShopConfig";

    bool enabled = false;

    static void Fields(auto& self, auto& v) { v("enabled", self.enabled); }
};

}  // namespace Game::Core::Config::ABConfigs
