/*
 * Stores a material's state and routes properties set by shader name: recognised names reach the
 * public fields, others land in a map per value type. The name tests at the top decide this for
 * setters, getters and HasProperty alike, and MaterialPropertyBlock reuses the two colour tests.
 * Lookups of unset names return neutral values instead of failing.
 */
#include "engine/Rendering/Material.h"

#include "engine/Rendering/GraphicsBuffer.h"

namespace Engine {

namespace {

uint32_t NextMaterialId() {
    static uint32_t next = 1;
    return next++;
}

bool IsMainColor(std::string_view p) {
    return p == "_Color" || p == "_BaseColor" || p == "_MainColor";
}
bool IsEmissionColor(std::string_view p) {
    return p == "_EmissionColor";
}
bool IsSmoothness(std::string_view p) {
    return p == "_Glossiness" || p == "_Smoothness";
}

}  // namespace

Material::Material(std::string n, Color c, ShadingModel s)
    : name(std::move(n)), color(c), shading(s), _id(NextMaterialId()) {}

std::shared_ptr<Material> Material::Create(Color c, ShadingModel s, std::string n) {
    return std::make_shared<Material>(std::move(n), c, s);
}

std::shared_ptr<Material> Material::Clone() const {
    // The member-wise copy duplicates the id too, which would group the clone with the original's
    // batches, so a fresh one replaces it. The texture and bound buffers stay shared.
    auto copy = std::make_shared<Material>(*this);
    copy->_id = NextMaterialId();
    return copy;
}

void Material::SetRenderingMode(RenderingMode mode) {
    _mode = mode;
    _zWrite = mode == RenderingMode::Opaque;
    // Overwrites any custom renderQueue, so set that after the mode. Additive gets the same queue
    // and depth setting as Transparent.
    renderQueue = mode == RenderingMode::Opaque ? RenderQueue::Geometry : RenderQueue::Transparent;
}

void Material::EnableKeyword(std::string_view keyword) {
    _keywords.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = _keywords.find(keyword);
    if (it != _keywords.end()) _keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return _keywords.find(keyword) != _keywords.end();
}

Color Material::effectiveEmission() const {
    // emissionColor survives while the keyword is off, so enabling it again brings back the same
    // glow.
    return IsKeywordEnabled("_EMISSION") ? emissionColor : Color::black();
}

void Material::SetColor(std::string_view property, Color value) {
    // The aliases share one field: a colour set as "_BaseColor" reads back through "_Color".
    if (IsMainColor(property)) {
        color = value;
    } else if (IsEmissionColor(property)) {
        emissionColor = value;
    } else {
        _colors.insert_or_assign(std::string(property), value);
    }
}

Color Material::GetColor(std::string_view property) const {
    if (IsMainColor(property)) return color;
    if (IsEmissionColor(property)) return emissionColor;
    auto it = _colors.find(property);
    // An unset name looks the same as one set to clear; HasProperty tells them apart.
    return it != _colors.end() ? it->second : Color::clear();
}

void Material::SetFloat(std::string_view property, float value) {
    if (IsSmoothness(property)) {
        // Only smoothness is clamped: 1.5 set as "_Glossiness" reads back as 1, while under an
        // unrecognised name it stays 1.5.
        smoothness = Mathf::Clamp01(value);
    } else {
        _floats.insert_or_assign(std::string(property), value);
    }
}

float Material::GetFloat(std::string_view property) const {
    if (IsSmoothness(property)) return smoothness;
    auto it = _floats.find(property);
    return it != _floats.end() ? it->second : 0.0f;
}

void Material::SetVector(std::string_view property, Vector4 value) {
    // Searching by string_view first means that updating an existing property builds no
    // std::string; only a new name pays for one.
    auto it = _vectors.find(property);
    if (it != _vectors.end()) {
        it->second = value;
    } else {
        _vectors.emplace(std::string(property), value);
    }
}

Vector4 Material::GetVector(std::string_view property) const {
    auto it = _vectors.find(property);
    return it != _vectors.end() ? it->second : Vector4();
}

void Material::SetBuffer(std::string_view property, std::shared_ptr<const GraphicsBuffer> buffer) {
    auto it = _buffers.find(property);
    if (it != _buffers.end()) {
        // Replacing the entry gives up the material's share of the previous buffer. A null buffer
        // still leaves the entry in place, so HasProperty stays true while GetBuffer returns null.
        it->second = std::move(buffer);
    } else {
        _buffers.emplace(std::string(property), std::move(buffer));
    }
}

const GraphicsBuffer* Material::GetBuffer(std::string_view property) const {
    auto it = _buffers.find(property);
    return it != _buffers.end() ? it->second.get() : nullptr;
}

bool Material::HasProperty(std::string_view property) const {
    // Built-in names count as present even if they were never set, because their fields exist on
    // each material.
    return IsMainColor(property) || IsEmissionColor(property) || IsSmoothness(property) ||
           _colors.find(property) != _colors.end() || _floats.find(property) != _floats.end() ||
           _vectors.find(property) != _vectors.end() || _buffers.find(property) != _buffers.end();
}

void MaterialPropertyBlock::SetColor(std::string_view property, Color value) {
    if (IsMainColor(property)) {
        // The flag marks the override as present even when its value equals the default. Names
        // other than the main and emission colours are dropped, as the block has no maps to keep
        // them.
        hasColor = true;
        color = value;
    } else if (IsEmissionColor(property)) {
        hasEmission = true;
        emission = value;
    }
}

void MaterialPropertyBlock::SetFloat(std::string_view property, float value) {
    if (property != "_Alpha") return;
    hasAlpha = true;
    // Stored as given, without the clamp that Material applies to smoothness.
    alpha = value;
}

}  // namespace Engine
