#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Objects::Others {
class FlagPole;
}

namespace Game::Signals {

/// The end-of-flight flag pole was planted.
class FlagPoleCreatedSignal : public Halvorn::SignalHub::ASignal<Game::Objects::Others::FlagPole*> {};

}  // namespace Game::Signals
