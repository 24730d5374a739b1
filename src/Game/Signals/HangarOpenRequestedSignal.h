#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The hangar is being opened (sent before the scene transition).
class HangarOpenRequestedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
