#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The level's whole loading process, prewarming included, finished.
class LevelLoadFinishedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
