#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The application was paused (true) or resumed by the system.
class ApplicationPauseChangedSignal : public Halvorn::SignalHub::ASignal<bool> {};

}  // namespace Game::Signals
