#pragma once
// A/B record: the timed income offer: its bonus factor on distance coins and its length in seconds.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct IncomeOfferPopup {
    static constexpr std::string_view ClassName = "IncomeOfferPopup";

    bool enabled = false;
    float multiplier = 1.5f;
    int32_t offerDurationSc = 300;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("multiplier", self.multiplier);
        v("offerDurationSc", self.offerDurationSc);
    }
};

}  // namespace Game::Core::Config::ABConfigs
