#pragma once

#include "Halvorn/SignalHub/ASignal.h"
#include "Game/Managers/Upgrades/UpgradeType.h"

namespace Game::Signals {

/// An engine or slingshot level changed without reaching a new tier (no tier sequence runs).
class UpgradeWithoutSetupSignal : public Halvorn::SignalHub::ASignal<Game::Managers::Upgrades::UpgradeType> {};

}  // namespace Game::Signals
