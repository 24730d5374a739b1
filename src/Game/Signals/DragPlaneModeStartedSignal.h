#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The player tapped to fly and the slingshot drag mode began.
class DragPlaneModeStartedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
