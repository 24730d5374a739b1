#pragma once

#include <vector>

#include "Game/Data/RewardData.h"
#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// Grant these rewards (the survey's reward list).
class CollectRewardsSignal : public Halvorn::SignalHub::ASignal<std::vector<Game::Data::RewardData>> {};

}  // namespace Game::Signals
