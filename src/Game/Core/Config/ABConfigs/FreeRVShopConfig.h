#pragma once
// A/B record: the free chest for videos in the shop: scrolling to it, the least coins it gives,
// videos per day and chest tiers.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct FreeRVShopConfig {
    static constexpr std::string_view ClassName = "FreeRVShopConfig";

    bool enabled = false;
    bool scrollEnabled = false;
    bool shopScrollRefresh = false;
    int32_t minCoins = 100;
    int32_t maxAds = 3;
    int32_t firstChestTier = 0;
    int32_t secondChestTier = 0;
    int32_t thirdChestTier = 0;
    bool freeFirstTime = false;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("scrollEnabled", self.scrollEnabled);
        v("shopScrollRefresh", self.shopScrollRefresh);
        v("minCoins", self.minCoins);
        v("maxAds", self.maxAds);
        v("firstChestTier", self.firstChestTier);
        v("secondChestTier", self.secondChestTier);
        v("thirdChestTier", self.thirdChestTier);
        v("freeFirstTime", self.freeFirstTime);
    }
};

}  // namespace Game::Core::Config::ABConfigs
