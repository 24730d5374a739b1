#pragma once
// ParticleSystemRenderer: how its object's ParticleSystem is drawn: the material (unlit; its
// texture's alpha shapes each particle, none gives a soft round spot; Additive mode for glows)
// and billboards that face the camera or stretch along their motion.

#include "engine/Rendering/Renderer.h"

namespace Engine {

class ParticleSystem;

class ParticleSystemRenderer : public Clonable<ParticleSystemRenderer, Renderer> {
public:
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    /// Stretch: length = size * lengthScale + speed * velocityScale.
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;

    Bounds bounds() const override;

    /// The material of particle systems without one: white, unlit, alpha-blended.
    static const std::shared_ptr<Material>& defaultMaterial();
    /// Adds the system's particles to scene with these settings (renderer may be null).
    static void SubmitSystem(const ParticleSystem& system, const ParticleSystemRenderer* renderer,
                             RenderScene& scene);

protected:
    void Submit(RenderScene& scene) override;
};

}  // namespace Engine
