#pragma once

#include "Halvorn/SignalHub/ASignal.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Signals {

/// The after-crash panel is about to show; payload: the coins of the flight.
class CrashPanelRequestedSignal : public Halvorn::SignalHub::ASignal<Engine::BigInteger> {};

}  // namespace Game::Signals
