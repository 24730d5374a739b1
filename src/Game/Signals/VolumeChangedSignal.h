#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// The volume slider moved; payload: the volume, 0 to 1.
class VolumeChangedSignal : public Halvorn::SignalHub::ASignal<float> {};

}  // namespace Game::Signals
