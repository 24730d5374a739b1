#pragma once
// LiveEventData: one live event prepared in the scene. The key, canvas, event level, coin type and
// sprite come from the scene; the numbers are overwritten from the remote record when the event is
// chosen.

#include <memory>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/PersistentData/PersistentData.h"
#include "engine/Core/Templates.h"

namespace Game::Data {
struct LevelData;
}

namespace Game::Data::Others {

class LiveEventData : public Core::GameBehaviour {
public:
    using CoinType = Managers::PersistentData::EventData::CoinType;

    std::string key;
    Engine::Template liveEventCanvas;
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
};

}  // namespace Game::Data::Others
