#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The flight ended by a crash.
class PlaneCrashedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
