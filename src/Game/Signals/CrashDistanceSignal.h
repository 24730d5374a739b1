#pragma once

#include "Halvorn/SignalHub/ASignal.h"
#include "engine/Numerics/BigInteger.h"

namespace Game::Signals {

/// End-of-flight report after the after-crash panel: distance, progress percentage to the finish line, new
/// record.
class CrashDistanceSignal : public Halvorn::SignalHub::ASignal<Engine::BigInteger, float, bool> {};

}  // namespace Game::Signals
