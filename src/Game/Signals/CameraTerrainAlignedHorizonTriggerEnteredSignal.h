#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// A collider of the plane entered a terrain-aligned-horizon camera trigger.
class CameraTerrainAlignedHorizonTriggerEnteredSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
