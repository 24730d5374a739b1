#pragma once
// PlaneModelFxController: the wind and speed trails of a plane model. The A/B record picks the
// older line trails or the newer particle trails once, at creation; with the newer ones the speed
// trails play at the end of every frame while the plane's forward speed is above their threshold.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/Rendering/TrailRenderer.h"

namespace Game::Features::PlaneFlight {
class PlaneVehicle;
}

namespace Game::Features::Fx {

class PlaneModelFxController final : public Engine::Clonable<PlaneModelFxController, Engine::Behaviour> {
public:
    struct SpeedTrailSetup {
        /// Metres per second along the nose.
        float MinPlaneSpeed = 40.0f;
        std::vector<Engine::Ref<Engine::ParticleSystem>> Partilces;
    };

    std::vector<Engine::Ref<Engine::TrailRenderer>> trails;
    std::vector<Engine::Ref<Engine::ParticleSystem>> trailsNew;
    std::vector<SpeedTrailSetup> speedTrails;
    Engine::Ref<PlaneFlight::PlaneVehicle> plane;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace Game::Features::Fx
