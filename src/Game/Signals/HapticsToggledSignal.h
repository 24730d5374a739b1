#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The haptics setting was toggled.
class HapticsToggledSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
