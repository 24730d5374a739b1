#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Signals {

/// A plane was created for the level.
class PlaneCreatedSignal : public Halvorn::SignalHub::ASignal<Game::Features::PlaneFlight::PlaneVehicle*> {};

}  // namespace Game::Signals
