#pragma once
// A/B record: whether coin packs are sold in the shop.

#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct CoinIAPConfig {
    static constexpr std::string_view ClassName = "CoinIAPConfig";

    bool coinIAPs = false;

    static void Fields(auto& self, auto& v) { v("coinIAPs", self.coinIAPs); }
};

}  // namespace Game::Core::Config::ABConfigs
