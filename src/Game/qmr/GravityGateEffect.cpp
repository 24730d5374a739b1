/*
 * Turns a gate pass into a timed push on the plane's rigid body. Apply reads the body and the
 * configured force once, and PushRoutine works on its own copies, so later changes to the effect
 * or the configuration do not alter a running push.
 */
#include "Game/qmr/GravityGateEffect.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"
#include "Game/Models/PlaneModels/PlaneModel.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::qmr {

void GravityGateEffect::Apply(GateBehaviour&, Features::PlaneFlight::PlaneVehicle& passing) {
    plane = &passing;
    auto* model = passing.GetPlaneModel();
    Engine::Rigidbody* body = model != nullptr ? model->Rigidbody() : nullptr;
    if (body == nullptr || !passing.isActiveAndEnabled()) return;
    float force = Core::Config::ABConfigsHandler::goldenWingsConfig.force;
    passing.StartRoutine(PushRoutine(body, gravityModifer * force, duration, activateRocket));
}

Engine::Routine GravityGateEffect::PushRoutine(Engine::Ref<Engine::Rigidbody> body,
                                               Engine::Vector3 acceleration, float duration,
                                               bool activateRocket) {
    float elapsed = 0.0f;
    if (activateRocket) onSpawnTempRockets.Invoke(true);
    // Time is counted in whole physics steps: with 0.02 s steps and a duration of 0.05 the loop
    // pushes three times, at 0, 0.02 and 0.04.
    while (elapsed < duration) {
        Engine::Rigidbody* rb = body.get();
        // Break rather than return, because the despawn event below must still be raised.
        if (rb == nullptr) break;
        float step = Engine::Time::fixedDeltaTime();
        rb->AddForce(acceleration * step, Engine::ForceMode::VelocityChange);
        elapsed += step;
        co_await Engine::WaitForFixedUpdate{};
    }
    if (activateRocket) onDespawnTempRockets.Invoke();
}

}  // namespace Game::qmr
