#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// Engine tier upgrade: true when its sequence starts, false when it ends.
class PlaneTierUpgradedSignal : public Halvorn::SignalHub::ASignal<bool> {};

}  // namespace Game::Signals
