#pragma once
// ShieldGateEffect: a gate after which the plane passes through obstacles for a while.

#include "Game/qmr/IGateEffect.h"

namespace Game::qmr {

class ShieldGateEffect : public GateEffect {
public:
    /// Seconds.
    float shieldDuration = 3.0f;

    /// Collisions between the Plane and Obstacle layers off for shieldDuration.
    void Apply(GateBehaviour& invoker, Features::PlaneFlight::PlaneVehicle& plane) override;
};

}  // namespace Game::qmr
