#pragma once

#include "Game/Managers/Upgrades/UpgradeType.h"
#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// An engine or slingshot level changed without reaching a new tier (no tier sequence runs).
class UpgradeWithoutSetupSignal : public Halvorn::SignalHub::ASignal<Game::Managers::Upgrades::UpgradeType> {
};

}  // namespace Game::Signals
