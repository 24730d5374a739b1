#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The plane-tickets shop was shown (true) or hidden.
class OutOfTicketsScreenVisibilityChangedSignal : public Halvorn::SignalHub::ASignal<bool> {};

}  // namespace Game::Signals
