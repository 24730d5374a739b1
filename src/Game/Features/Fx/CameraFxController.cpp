/*
 * Drives the speed streaks from PlaneVehicle's shared fixed-update event, which is heard only
 * while the component is enabled.
 */
#include "Game/Features/Fx/CameraFxController.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Features/PlaneFlight/PlaneVehicle.h"

namespace Game::Features::Fx {

using PlaneFlight::PlaneVehicle;

void CameraFxController::OnEnable() {
    PlaneVehicle::onFixedUpdate.Subscribe(this, &CameraFxController::OnPlaneFixedUpdate);
}

void CameraFxController::OnDisable() {
    PlaneVehicle::onFixedUpdate.Unsubscribe(this, &CameraFxController::OnPlaneFixedUpdate);
}

void CameraFxController::OnPlaneFixedUpdate(PlaneVehicle* plane) {
    if (!Core::Config::ABConfigsHandler::FxConfig.UseNewCameraSpeedEffects || plane == nullptr) return;
    Engine::ParticleSystem* fx = speedFx.get();
    if (fx == nullptr) return;
    // The comparison is strict: at exactly 40 with the default threshold the plane does not count
    // as fast.
    bool fast = plane->physicsMode == PlaneVehicle::PhysicsMode::Flying &&
                plane->RealForwardSpeed() > minForwardSpeedForFx;
    if (fast) {
        // The emission tests make Play and Stop run on a change, not at every physics step.
        if (!fx->isEmitting()) fx->Play(true);
    } else if (fx->isEmitting()) {
        fx->Stop(true);
    }
}

}  // namespace Game::Features::Fx
