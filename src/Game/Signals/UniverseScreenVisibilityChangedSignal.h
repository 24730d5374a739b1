#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The universes map was shown (true) or hidden.
class UniverseScreenVisibilityChangedSignal : public Halvorn::SignalHub::ASignal<bool> {};

}  // namespace Game::Signals
