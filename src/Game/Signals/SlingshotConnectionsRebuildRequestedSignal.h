#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The slingshot ropes are about to be rebuilt; every existing rope destroys itself.
class SlingshotConnectionsRebuildRequestedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
