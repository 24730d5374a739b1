/*
 * Turns an object's particle system into one draw entry of the render scene. Submit finds the
 * system beside this renderer and passes both to SubmitSystem, which also works without a renderer
 * and then keeps the entry's default settings. The entry gets world-space copies of the particles
 * and their box, so moving the system afterwards does not change it.
 */
#include "engine/Rendering/ParticleSystemRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Rendering/ParticleSystem.h"

namespace Engine {

const std::shared_ptr<Material>& ParticleSystemRenderer::defaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create(Color::white(), ShadingModel::Unlit, "Default-Particle");
        m->SetRenderingMode(RenderingMode::Transparent);
        return m;
    }();
    return material;
}

Bounds ParticleSystemRenderer::bounds() const {
    ParticleSystem* system = GetComponent<ParticleSystem>();
    // Without a system there is nothing to enclose, so a point at the object stands in.
    if (system == nullptr) return Bounds(transform()->position(), Vector3::zero());
    return system->simulation().WorldBounds(transform()->localToWorldMatrix());
}

void ParticleSystemRenderer::SubmitSystem(const ParticleSystem& system,
                                          const ParticleSystemRenderer* renderer, RenderScene& scene) {
    const ParticleSimulation& sim = system.simulation();
    if (sim.particleCount() == 0) return;
    const Matrix4x4& pose = system.transform()->localToWorldMatrix();
    ParticleDraw d;
    const std::shared_ptr<Material>& material =
        renderer != nullptr && renderer->sharedMaterial() ? renderer->sharedMaterial() : defaultMaterial();
    // The entry holds a plain pointer: the renderer or the static default must keep the material
    // alive until the scene is drawn.
    d.material = material.get();
    if (renderer != nullptr) {
        d.renderMode = renderer->renderMode;
        d.lengthScale = renderer->lengthScale;
        d.velocityScale = renderer->velocityScale;
    }
    d.layer = system.gameObject()->layer();
    sim.CollectInstances(pose, d.instances);
    d.worldBounds = sim.WorldBounds(pose);
    scene.particles.push_back(std::move(d));
}

void ParticleSystemRenderer::Submit(RenderScene& scene) {
    ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system != nullptr) SubmitSystem(*system, this, scene);
}

}  // namespace Engine
