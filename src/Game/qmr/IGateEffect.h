#pragma once
// What a math gate does to the plane that passes it. Effects are shared assets: the same effect
// can serve several gates, and it keeps the last plane given to it.

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::qmr {

class GateBehaviour;

class IGateEffect {
public:
    virtual ~IGateEffect() = default;
    /// invoker: the gate that fired (its component may run the effect's routines).
    virtual void Apply(GateBehaviour& invoker, Features::PlaneFlight::PlaneVehicle& plane) = 0;
};

/// The base of the effect assets.
class GateEffect : public IGateEffect {};

}  // namespace Game::qmr
