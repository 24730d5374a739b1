#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The VIP screen was shown (true) or hidden.
class VipScreenVisibilityChangedSignal : public Halvorn::SignalHub::ASignal<bool> {};

}  // namespace Game::Signals
