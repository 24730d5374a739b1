/*
 * Holds the settings of one seasonal event, with every switch off, every number 0 and both texts
 * empty until a remote record replaces them. ABConfigsHandler looks the record up by ClassName,
 * and Fields passes each member to a visitor under its key.
 */
#pragma once
// A/B record: the seasonal live event: which event, its goal, rewards, end date and when it shows.

#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct SeasonalEventConfig {
    static constexpr std::string_view ClassName = "SeasonalEventConfig";

    bool enabled = false;
    std::string eventKey;
    bool showAtBegining = false;
    int32_t collectablesToWin = 0;
    int32_t coinsReward = 0;
    int32_t gemsReward = 0;
    int32_t ticketsReward = 0;
    bool canClaimRewardsMultipleTimes = false;
    std::string finishDate;
    int32_t eventDurationInDays = 0;
    int32_t showAfterMeters = 0;
    int32_t showAfterLevel = 0;
    bool usePlaneTickets = false;

    // Because self is auto&, a mutable record lets the visitor write through the references, while
    // a const one is read-only. Keys repeat the member spelling exactly, showAtBegining included.
    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("eventKey", self.eventKey);
        v("showAtBegining", self.showAtBegining);
        v("collectablesToWin", self.collectablesToWin);
        v("coinsReward", self.coinsReward);
        v("gemsReward", self.gemsReward);
        v("ticketsReward", self.ticketsReward);
        v("canClaimRewardsMultipleTimes", self.canClaimRewardsMultipleTimes);
        v("finishDate", self.finishDate);
        v("eventDurationInDays", self.eventDurationInDays);
        v("showAfterMeters", self.showAfterMeters);
        v("showAfterLevel", self.showAfterLevel);
        v("usePlaneTickets", self.usePlaneTickets);
    }
};

}  // namespace Game::Core::Config::ABConfigs
