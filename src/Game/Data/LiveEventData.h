#pragma once
// One live event as the live-event services read it: its key, its screen and level, which coin it
// collects, what winning pays and when it shows. Templates and pictures are named by their
// registered names.

#include <memory>
#include <string>

#include "Game/Data/LevelData.h"
#include "Game/Managers/PersistentData/PersistentData.h"

namespace Game::Data {

class LiveEventData {
public:
    using CoinType = Managers::PersistentData::EventData::CoinType;

    std::string key;
    std::string liveEventCanvas;
    std::shared_ptr<LevelData> eventLevelData;
    CoinType coinType = CoinType::Normal;
    bool useCustomCoinSprite = false;
    std::string customCoinSprite;
    int collectablesToWin = 0;
    int coinsReward = 0;
    int gemsReward = 0;
    int ticketsReward = 0;
    bool canClaimRewardsMultipleTimes = false;
    std::string finishDate;
    int eventDurationInDays = 0;
    int showAfterMeters = 0;
    int showAfterLevel = 0;
    bool usePlaneTickets = false;

    static void Fields(auto& self, auto& v) {
        v("key", self.key);
        v("liveEventCanvas", self.liveEventCanvas);
        v("eventLevelData", self.eventLevelData);
        v("coinType", self.coinType);
        v("useCustomCoinSprite", self.useCustomCoinSprite);
        v("customCoinSprite", self.customCoinSprite);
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

}  // namespace Game::Data
