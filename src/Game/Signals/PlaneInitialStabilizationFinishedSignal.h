#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The flight model finished its initial stabilisation after the launch (once per launch).
class PlaneInitialStabilizationFinishedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
