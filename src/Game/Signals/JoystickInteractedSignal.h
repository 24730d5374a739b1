#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The player pressed the steering joystick (every press).
class JoystickInteractedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
