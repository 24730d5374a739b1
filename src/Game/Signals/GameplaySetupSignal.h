#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The level scene finished setting up the flight (plane, ropes, upgrade screen).
class GameplaySetupSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
