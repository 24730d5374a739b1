#pragma once
// Renderer: the base of components that draw something of their object (MeshRenderer,
// ParticleSystemRenderer, TrailRenderer, LineRenderer). It holds the materials, the per-renderer
// property block, the enabled flag and the shadow switches. A renderer draws while it is enabled
// and its object is active in the hierarchy, on the object's layer.
//
// sharedMaterial is the asset other renderers may use too; material() makes this renderer's own
// copy on first use (so a change touches no other renderer) and from then on sharedMaterial is
// that copy. A property block changes colour or emission without a copy, keeping the batch.

#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Bounds.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/RenderScene.h"

namespace Engine {

enum class ShadowCastingMode { Off, On };

class Renderer : public Component {
public:
    ~Renderer() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value) { _enabled = value; }
    /// Enabled and on an object active in the hierarchy: drawn this frame.
    bool isDrawn() const;

    /// The first material, or null.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// One per sub-mesh; extra ones are ignored, missing ones skip their sub-mesh.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copy of its first material (null when it has none).
    Material* material();
    /// Own copies of every material.
    std::vector<Material*> materials();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _block; }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    /// World-space box around what is drawn.
    virtual Bounds bounds() const = 0;

    /// Every live renderer, drawn or not (the render system walks it each frame).
    static const std::vector<Renderer*>& all();

protected:
    Renderer();
    /// A clone shares the materials (own copies included) and takes the settings.
    Renderer(const Renderer& other);

    /// Adds this frame's content to scene (only called while isDrawn()).
    virtual void Submit(RenderScene& scene) = 0;
    /// A mesh item with this renderer's colour, emission, layer and shadow settings.
    DrawItem& AddMesh(RenderScene& scene, const Mesh& mesh, int submesh, const Material& material,
                      const Matrix4x4& localToWorld) const;
    int layer() const;

private:
    friend class RenderSystem;
    void Register();

    std::vector<std::shared_ptr<Material>> _materials;
    MaterialPropertyBlock _block;
    bool _enabled = true;
    bool _ownMaterials = false;
    size_t _registryIndex = 0;
};

}  // namespace Engine
