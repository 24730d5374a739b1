/*
 * Makes materials pulse by writing a new emission colour to them each frame, computed from the
 * scaled game time.
 */
#include "Game/Others/Others/ActivateEmission.h"

#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"

namespace Game::Others::Others {

using Engine::Mathf;

float ActivateEmission::EmissionFactor(float t) const {
    // Moves the sine from -1..1 to 0..1, then to the emission range. With the defaults, t = 0
    // gives 0.2 + 1.3 * 0.5 = 0.85, and a full pulse takes about 3.14 s.
    return minEmission +
           (maxEmission - minEmission) * Mathf::Clamp01((Mathf::Sin(t * pulseSpeed) + 1.0f) * 0.5f);
}

void ActivateEmission::Start() {
    for (const auto& material : windowsMaterials)
        if (material) material->EnableKeyword("_EMISSION");
}

void ActivateEmission::Update() {
    float k = EmissionFactor(Engine::Time::time());
    Engine::Color c{emissionColor.r * k, emissionColor.g * k, emissionColor.b * k, emissionColor.a * k};
    for (const auto& material : windowsMaterials)
        if (material) material->SetColor("_EmissionColor", c);
}

}  // namespace Game::Others::Others
