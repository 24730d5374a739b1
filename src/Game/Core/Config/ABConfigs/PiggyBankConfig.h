/*
 * Groups the piggy bank settings and lets a visitor read or fill them through Fields. Switches are
 * off and amounts are zero by default, so turning on enabled alone still leaves a capacity of 0.
 */
#pragma once
// A/B record: the piggy bank: capacity, retrieval by video, filling per ticket and when it is
// offered.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct PiggyBankConfig {
    static constexpr std::string_view ClassName = "PiggyBankConfig";

    bool enabled = false;
    bool gemsInsteadOfCoins = false;
    bool canRetrieveWithAd = false;
    int32_t totalAmount = 0;
    int32_t amountToRetrieveWithAd = 0;
    int32_t numberOfAdsToRetrieve = 0;
    // A float, unlike the whole-number amounts around it, so a ticket can add a fraction: at 0.5,
    // two tickets make 1.
    float amountPerTicket = 0.0f;
    int32_t showFloatingAfterXDistance = 0;
    bool discountPopUpEnabled = false;
    int32_t minutesToOffer = 0;

    // The visitor receives references to the members, so it must accept bool, int32_t and float.
    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("gemsInsteadOfCoins", self.gemsInsteadOfCoins);
        v("canRetrieveWithAd", self.canRetrieveWithAd);
        v("totalAmount", self.totalAmount);
        v("amountToRetrieveWithAd", self.amountToRetrieveWithAd);
        v("numberOfAdsToRetrieve", self.numberOfAdsToRetrieve);
        v("amountPerTicket", self.amountPerTicket);
        v("showFloatingAfterXDistance", self.showFloatingAfterXDistance);
        v("discountPopUpEnabled", self.discountPopUpEnabled);
        v("minutesToOffer", self.minutesToOffer);
    }
};

}  // namespace Game::Core::Config::ABConfigs
