#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// Slingshot tier upgrade: true at the start, false at the end of its sequence.
class SlingshotTierUpgradedSignal : public Halvorn::SignalHub::ASignal<bool> {};

}  // namespace Game::Signals
