#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The player pressed back to return from the slingshot to the upgrade screen.
class BackToUpgradesPressedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
