#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The application is quitting.
class ApplicationQuitSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
