#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The upgrade-screen interface was shown.
class UpgradesShownSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
