/*
 * Keeps a registry of live renderers and the material handling they share. Each constructor
 * registers the object and the destructor takes it out; the render system walks the list and
 * submits those for which isDrawn() holds. Subclasses pass their meshes through AddMesh, which
 * lays the property block and shadow switches over the material's values.
 */
#include "engine/Rendering/Renderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Rendering/Frustum.h"

namespace Engine {

namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> registry;
    return registry;
}

const std::shared_ptr<Material>& NoMaterial() {
    static const std::shared_ptr<Material> none;
    return none;
}

}  // namespace

Renderer::Renderer() {
    Register();
}

// _ownMaterials is not copied and stays false: the clone shares its source's materials until its
// own first call to materials(), which copies them again. The registry index is not copied either,
// as Register assigns a new one.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      _materials(other._materials),
      _block(other._block),
      _enabled(other._enabled) {
    Register();
}

void Renderer::Register() {
    _registryIndex = Registry().size();
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& r = Registry();
    if (_registryIndex < r.size() && r[_registryIndex] == this) {
        // The last entry fills the gap, so removal takes constant time but all() keeps no order.
        // Removing index 1 of 4 moves the entry at 3 to 1, and its stored index must follow or its
        // own removal would miss.
        r[_registryIndex] = r.back();
        r[_registryIndex]->_registryIndex = _registryIndex;
        r.pop_back();
    }
}

const std::vector<Renderer*>& Renderer::all() {
    return Registry();
}

bool Renderer::isDrawn() const {
    return _enabled && gameObject() != nullptr && gameObject()->activeInHierarchy() && !IsDestroying();
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    return _materials.empty() ? NoMaterial() : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
    } else {
        _materials.front() = std::move(material);
    }
    _ownMaterials = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _ownMaterials = false;
}

std::vector<Material*> Renderer::materials() {
    // Copies are made once, until a setter clears the flag. Empty slots stay null, so indices
    // still match the sub-meshes.
    if (!_ownMaterials) {
        for (auto& m : _materials) {
            if (m) m = m->Clone();
        }
        _ownMaterials = true;
    }
    std::vector<Material*> out;
    for (auto& m : _materials) out.push_back(m.get());
    return out;
}

Material* Renderer::material() {
    // Copies every material of the renderer, not just the first.
    std::vector<Material*> all = materials();
    return all.empty() ? nullptr : all.front();
}

int Renderer::layer() const {
    return gameObject() != nullptr ? gameObject()->layer() : 0;
}

DrawItem& Renderer::AddMesh(RenderScene& scene, const Mesh& mesh, int submesh, const Material& material,
                            const Matrix4x4& localToWorld) const {
    DrawItem& d = scene.AddMesh(mesh, material, localToWorld, layer());
    d.submesh = submesh;
    if (_block.hasColor) d.color = _block.color;
    if (_block.hasEmission) d.emission = _block.emission;
    // Applied after the block's colour, so the two multiply: a colour alpha of 0.5 with a block
    // alpha of 0.5 draws at 0.25.
    if (_block.hasAlpha) d.color.a *= _block.alpha;
    d.castShadows = shadowCastingMode == ShadowCastingMode::On;
    d.receiveShadows = receiveShadows;
    return d;
}

}  // namespace Engine
