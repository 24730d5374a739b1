#pragma once
// CameraFxController: speed streaks in front of the camera. With the newer camera effects on, they
// play while a plane flies faster than minForwardSpeedForFx along its nose and stop emitting
// otherwise (live streaks fade out); with them off the component does nothing.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Rendering/ParticleSystem.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Features::Fx {

class CameraFxController final : public Engine::Clonable<CameraFxController, Engine::Behaviour> {
public:
    /// Metres per second along the nose.
    float minForwardSpeedForFx = 40.0f;
    Engine::Ref<Engine::ParticleSystem> speedFx;

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(speedFx); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlaneFixedUpdate(PlaneFlight::PlaneVehicle* plane);
};

}  // namespace Game::Features::Fx
