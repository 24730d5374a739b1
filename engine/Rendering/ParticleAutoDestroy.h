#pragma once
// ParticleAutoDestroy: destroys its object once every particle system on it and below it has
// played out (no live particles, nothing more to emit). One-shot effects (splashes, impacts, an
// ejection puff) carry it so they never pile up in the scene.

#include "engine/Core/Behaviour.h"

namespace Engine {

class ParticleAutoDestroy final : public Clonable<ParticleAutoDestroy, Behaviour> {
public:
    void LateUpdate() override;
};

}  // namespace Engine
