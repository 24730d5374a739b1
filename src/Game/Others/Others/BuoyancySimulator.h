#pragma once
// BuoyancySimulator: floats the body it sits on (or below) through its BuoyancyPoint children:
// each point in a water volume pushes the body up at its own position in proportion to how deep
// it is, and damps the body's motion. The simulator itself has no per-step work; ToggleOn switches
// its points on and off (the sea plane does so with each physics mode).

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Game::Others::Others {

class BuoyancyPoint;

class BuoyancySimulator final : public Engine::Clonable<BuoyancySimulator, Core::GameBehaviour> {
public:
    /// Depth below the surface at which a point counts as fully submerged (metres).
    float depthBeforeSubmerged = 1.0f;
    /// Lift of a fully submerged point, as a multiple of the gravity's magnitude.
    float displacementAmount = 1.0f;
    /// Damping of the body's linear and angular velocity in water, per second.
    float waterDrag = 1.0f;
    float waterAngularDrag = 0.5f;

    Engine::Ref<Engine::Rigidbody> rigidbody;
    std::vector<Engine::Ref<BuoyancyPoint>> buoyancyPointsList;

    /// Enables or disables every point (a disabled point stops acting from the next step).
    void ToggleOn(bool on);

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
};

}  // namespace Game::Others::Others
