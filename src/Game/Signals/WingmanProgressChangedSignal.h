#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The wingman's progress changed.
class WingmanProgressChangedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
