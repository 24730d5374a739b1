#pragma once

#include "Halvorn/SignalHub/ASignal.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Signals {

/// The plane was replaced during the engine tier sequence: old plane, new plane.
class EngineTierPlaneReplacedSignal
    : public Halvorn::SignalHub::ASignal<Game::Features::PlaneFlight::PlaneVehicle*,
                                         Game::Features::PlaneFlight::PlaneVehicle*> {};

}  // namespace Game::Signals
