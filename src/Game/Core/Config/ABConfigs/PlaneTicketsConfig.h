/*
 * Holds the ticket economy as plain numbers and switches, passed to a visitor by Fields. Ticket
 * recharge and video recharge have separate times, and the record does not check that its values
 * fit together.
 */
#pragma once
// A/B record: plane tickets: amounts per pack and video, capacity, recharge, the videos for tickets
// and when tickets start.

#include <cstdint>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct PlaneTicketsConfig {
    static constexpr std::string_view ClassName = "PlaneTicketsConfig";

    int32_t ticketsAmountAds = 3;
    // With the defaults, the small pack of 20 is below maxTickets (30), while the medium pack of
    // 80 and the large one of 200 exceed it.
    int32_t ticketsAmountSmall = 20;
    int32_t ticketsAmountMedium = 80;
    int32_t ticketsAmountLarge = 200;
    int32_t maxTickets = 30;
    int32_t rechargeTime = 600;
    bool useUnlimitedRVs = false;
    int32_t rvsUseAmount = 2;
    bool refillToMaxPlaneTicketsAfterCompletingLevel = false;
    bool fillRVUsesOneByOne = false;
    // In seconds: the default 7200 is two hours.
    int32_t rvRechargeSeconds = 7200;
    int32_t minLevelReceive = 0;
    int32_t levelIntroduction = 1;

    // self is deduced, so the same list serves a const record for reading and a mutable one for
    // filling.
    static void Fields(auto& self, auto& v) {
        v("ticketsAmountAds", self.ticketsAmountAds);
        v("ticketsAmountSmall", self.ticketsAmountSmall);
        v("ticketsAmountMedium", self.ticketsAmountMedium);
        v("ticketsAmountLarge", self.ticketsAmountLarge);
        v("maxTickets", self.maxTickets);
        v("rechargeTime", self.rechargeTime);
        v("useUnlimitedRVs", self.useUnlimitedRVs);
        v("rvsUseAmount", self.rvsUseAmount);
        v("refillToMaxPlaneTicketsAfterCompletingLevel", self.refillToMaxPlaneTicketsAfterCompletingLevel);
        v("fillRVUsesOneByOne", self.fillRVUsesOneByOne);
        v("rvRechargeSeconds", self.rvRechargeSeconds);
        v("minLevelReceive", self.minLevelReceive);
        v("levelIntroduction", self.levelIntroduction);
    }
};

}  // namespace Game::Core::Config::ABConfigs
