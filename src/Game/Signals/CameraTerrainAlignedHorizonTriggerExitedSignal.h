#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Signals {

/// A collider of the plane left such a trigger.
class CameraTerrainAlignedHorizonTriggerExitedSignal : public Halvorn::SignalHub::ASignal<> {};

}  // namespace Game::Signals
