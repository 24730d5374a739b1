#pragma once
// A/B record: offline earnings: coins per hour away, capped in hours, paid by a video (or gems),
// and the panel variant.

#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct OfflineEarningsConfig {
    static constexpr std::string_view ClassName = "OfflineEarningsConfig";

    bool offlineEarnings = false;
    float maxHours = 12.0f;
    float coinsPerHour = 250.0f;
    bool payWithGemsInsteadOfRV = false;
    int32_t gemCost = 1;
    bool variantUI = false;
    bool variantTitleEnabled = false;
    std::string variantTitleText;

    static void Fields(auto& self, auto& v) {
        v("offlineEarnings", self.offlineEarnings);
        v("maxHours", self.maxHours);
        v("coinsPerHour", self.coinsPerHour);
        v("payWithGemsInsteadOfRV", self.payWithGemsInsteadOfRV);
        v("gemCost", self.gemCost);
        v("variantUI", self.variantUI);
        v("variantTitleEnabled", self.variantTitleEnabled);
        v("variantTitleText", self.variantTitleText);
    }
};

}  // namespace Game::Core::Config::ABConfigs
