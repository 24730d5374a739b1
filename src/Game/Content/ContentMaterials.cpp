/*
 * Hands out shared materials from a map, creating one only when its key is new. Each public method
 * builds a key from the kind, the packed colours and the rounded smoothness, asks Find, and on a
 * miss creates, sets up and stores the material. Because callers share the result, changing a
 * returned material changes it for everything drawn with it.
 */
#include "Game/Content/ContentMaterials.h"

#include "Game/Content/ContentColor.h"
#include "engine/Math/Mathf.h"

namespace Game::Content {

using Engine::Color;
using Engine::Material;

namespace {
// First part of the key: it keeps a lit and an unlit material of the same colour apart.
enum Kind { kLit, kGlowing, kTransparent, kUnlit, kTransparentUnlit };

// Smoothness is compared in hundredths: 0.151 and 0.15 both give 15 and share a material, which
// keeps the exact value of whichever was asked for first.
int Quantize(float v) {
    return Engine::Mathf::RoundToInt(Engine::Mathf::Clamp01(v) * 100.0f);
}
}  // namespace

// Red takes the highest byte and alpha the lowest, so opaque red packs to 0xFF0000FF. Alpha is
// included, so two opacities of one colour stay separate.
uint32_t ContentMaterials::Pack(Color c) {
    Engine::Color32 b = Engine::Color32::From(c);
    return (static_cast<uint32_t>(b.r) << 24) | (static_cast<uint32_t>(b.g) << 16) |
           (static_cast<uint32_t>(b.b) << 8) | b.a;
}

std::shared_ptr<Material> ContentMaterials::Find(const Key& key) const {
    auto it = _materials.find(key);
    return it != _materials.end() ? it->second : nullptr;
}

std::shared_ptr<Material> ContentMaterials::Lit(Color color, float smoothness) {
    Key key{kLit, Pack(color), 0u, Quantize(smoothness)};
    if (auto m = Find(key)) return m;
    auto m = Material::Create(color, Engine::ShadingModel::Lit, "Lit " + ContentColor::ToText(color));
    m->smoothness = smoothness;
    _materials[key] = m;
    return m;
}

std::shared_ptr<Material> ContentMaterials::Glowing(Color color, Color emission, float smoothness) {
    Key key{kGlowing, Pack(color), Pack(emission), Quantize(smoothness)};
    if (auto m = Find(key)) return m;
    auto m = Material::Create(color, Engine::ShadingModel::Lit, "Glowing " + ContentColor::ToText(color));
    m->smoothness = smoothness;
    m->EnableKeyword("_EMISSION");
    m->emissionColor = emission;
    _materials[key] = m;
    return m;
}

std::shared_ptr<Material> ContentMaterials::Transparent(Color color, float smoothness) {
    Key key{kTransparent, Pack(color), 0u, Quantize(smoothness)};
    if (auto m = Find(key)) return m;
    auto m = Material::Create(color, Engine::ShadingModel::Lit, "Transparent " + ContentColor::ToText(color));
    m->SetRenderingMode(Engine::RenderingMode::Transparent);
    m->smoothness = smoothness;
    _materials[key] = m;
    return m;
}

std::shared_ptr<Material> ContentMaterials::TransparentUnlit(Color color) {
    // Unlit kinds take no emission or smoothness, so those key parts stay zero.
    Key key{kTransparentUnlit, Pack(color), 0u, 0};
    if (auto m = Find(key)) return m;
    auto m = Material::Create(color, Engine::ShadingModel::Unlit,
                              "Transparent unlit " + ContentColor::ToText(color));
    m->SetRenderingMode(Engine::RenderingMode::Transparent);
    _materials[key] = m;
    return m;
}

std::shared_ptr<Material> ContentMaterials::Unlit(Color color) {
    Key key{kUnlit, Pack(color), 0u, 0};
    if (auto m = Find(key)) return m;
    auto m = Material::Create(color, Engine::ShadingModel::Unlit, "Unlit " + ContentColor::ToText(color));
    _materials[key] = m;
    return m;
}

}  // namespace Game::Content
