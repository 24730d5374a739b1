/*
 * Gives a passing plane a timed shield between two collision layers.
 */
#include "Game/qmr/ShieldGateEffect.h"

#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Features/PlaneFlight/Seams/FlightSeams.h"

namespace Game::qmr {

void ShieldGateEffect::Apply(GateBehaviour&, Features::PlaneFlight::PlaneVehicle& plane) {
    using Layers = Features::PlaneFlight::Seams::Layers;
    int planeLayer = Layers::PLANE(), obstacle = Layers::OBSTACLE();
    // With a negative index for either layer no shield is started.
    if (planeLayer < 0 || obstacle < 0) return;
    plane.ActivateShield(shieldDuration, planeLayer, obstacle);
}

}  // namespace Game::qmr
