#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The plane crossed the finish line; payload: flight distance in metres.
class PlaneReachedFinishLineSignal : public Halvorn::SignalHub::ASignal<int> {};

}  // namespace Game::Signals
