#pragma once
// UIParticle: an on-screen particle effect, the particle systems of its object and children
// grouped as one effect on the interface. The list is read from the hierarchy each time, so a
// copy of an effect lists its own systems.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/ParticleSystem.h"

namespace Engine::UI {

class UIParticle : public Clonable<UIParticle, Behaviour> {
public:
    /// The effect's systems in hierarchy order (the object's own first), inactive ones included.
    std::vector<ParticleSystem*> particles() const {
        return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    }
};

}  // namespace Engine::UI
