#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The application gained (true) or lost focus.
class ApplicationFocusChangedSignal : public Halvorn::SignalHub::ASignal<bool> {};

}  // namespace Game::Signals
