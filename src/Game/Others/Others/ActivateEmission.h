#pragma once
// ActivateEmission: lit windows that pulse. Turns emission on for its materials when it starts and
// then swings their emission colour between minEmission and maxEmission times emissionColor. The
// materials are shared, so every object drawing with them pulses together.

#include <memory>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Math/Color.h"
#include "engine/Rendering/Material.h"

namespace Game::Others::Others {

class ActivateEmission : public Engine::Clonable<ActivateEmission, Engine::Behaviour> {
public:
    std::vector<std::shared_ptr<Engine::Material>> windowsMaterials;
    Engine::Color emissionColor{0.0f, 1.0f, 1.0f, 1.0f};
    float pulseSpeed = 2.0f;
    float minEmission = 0.2f;
    float maxEmission = 1.5f;

    /// The emission factor at scaled time t.
    float EmissionFactor(float t) const;

    void Start() override;
    void Update() override;
};

}  // namespace Game::Others::Others
