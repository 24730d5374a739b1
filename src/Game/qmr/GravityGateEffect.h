#pragma once
// GravityGateEffect: a gate that pushes the plane: a constant acceleration of gravityModifer x
// the golden-wings force for duration seconds, optionally with the plane's temporary rockets
// shown meanwhile. The push runs on the plane, not on the gate, so a gate destroyed when passed
// still pushes for the whole time and hides its rockets at the end.

#include "Game/qmr/IGateEffect.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class Rigidbody;
}

namespace Game::qmr {

class GravityGateEffect : public GateEffect {
public:
    /// World-space direction and strength of the push, times the force of GoldenWingsConfig.
    Engine::Vector3 gravityModifer{0.0f, 1.0f, 0.0f};
    /// Seconds.
    float duration = 1.0f;
    bool activateRocket = false;
    Engine::Ref<Features::PlaneFlight::PlaneVehicle> plane;

    /// Show (true) the plane's temporary rockets / hide them again.
    static inline Engine::Event<bool> onSpawnTempRockets;
    static inline Engine::Event<> onDespawnTempRockets;

    /// Starts the push on the plane; the first push is given at once.
    void Apply(GateBehaviour& invoker, Features::PlaneFlight::PlaneVehicle& plane) override;

private:
    static Engine::Routine PushRoutine(Engine::Ref<Engine::Rigidbody> body, Engine::Vector3 acceleration,
                                       float duration, bool activateRocket);
};

}  // namespace Game::qmr
