#pragma once
// A/B record: the shop layout variant.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct ShopConfig {
    static constexpr std::string_view ClassName = "ShopConfig";

    int32_t indexShop = 0;

    static void Fields(auto& self, auto& v) { v("indexShop", self.indexShop); }
};

}  // namespace Game::Core::Config::ABConfigs
