#pragma once
// LiveEventData: one live event prepared in the scene, as a component carrying the event's
// description. The key, canvas, event level, coin type and sprite come from the scene; the
// numbers are overwritten from the remote record when the event is chosen.

#include "Game/Core/GameBehaviour.h"
#include "Game/Data/LiveEventData.h"

namespace Game::Data::Others {

class LiveEventData : public Core::GameBehaviour, public Data::LiveEventData {
public:
    using CoinType = Data::LiveEventData::CoinType;
};

}  // namespace Game::Data::Others
