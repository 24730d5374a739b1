#pragma once
// Versioned configuration of the banner ad and its remove-ads button: off by default; from
// MinFlightsCount flights on, every launch shows the banner.

#include <cstdint>
#include <string_view>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Core/Config/SORemoteConfig.h"

namespace Game::Features::BannerAds::Config {

class BannerNoAdsConfig : public Core::Config::JsonRemoteConfig {
public:
    static constexpr std::string_view ClassName = "BannerNoAdsConfig";

    bool Enabled = false;
    int32_t MinFlightsCount = 0;

    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("Enabled", self.Enabled);
        v("MinFlightsCount", self.MinFlightsCount);
    }
};

class SOBannerNoAdsConfig : public Core::Config::SORemoteConfig<BannerNoAdsConfig> {};

}  // namespace Game::Features::BannerAds::Config
