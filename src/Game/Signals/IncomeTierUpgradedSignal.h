#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// Income tier upgrade: true at the start, false at the end of its sequence.
class IncomeTierUpgradedSignal : public Halvorn::SignalHub::ASignal<bool> {};

}  // namespace Game::Signals
