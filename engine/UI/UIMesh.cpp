/*
 * Collects UI triangles in shared vertex and index arrays and splits the indices into runs by
 * texture. The adding methods append vertices first, then indices shifted by the old vertex count,
 * and finish with Extend, which books the new indices under their texture.
 */
#include "engine/UI/UIMesh.h"

namespace Engine::UI {

void UIMesh::Clear() {
    _vertices.clear();
    _indices.clear();
    _parts.clear();
}

// Expects the count new indices to be in _indices already, since a new run starts at size minus
// count: a quad with another texture after 6 indices starts at 12 - 6 = 6. Only the last run can
// grow, so textures A, B, A give three runs and keep the order in which shapes were added.
void UIMesh::Extend(const Texture2D* texture, uint32_t count) {
    if (!_parts.empty() && _parts.back().texture == texture) {
        _parts.back().indexCount += count;
        return;
    }
    _parts.push_back({texture, static_cast<uint32_t>(_indices.size()) - count, count});
}

void UIMesh::AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
                     const Texture2D* texture) {
    const auto base = static_cast<uint32_t>(_vertices.size());
    for (int i = 0; i < 4; ++i)
        _vertices.push_back({corners[static_cast<size_t>(i)], uvs[static_cast<size_t>(i)], color});
    // Two triangles share the diagonal 0-2; a base of 4 gives 4, 5, 6 and 6, 7, 4.
    for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) _indices.push_back(base + k);
    Extend(texture, 6);
}

void UIMesh::AddQuad(const Rect& r, const Rect& uv, Color color, const Texture2D* texture) {
    AddQuad({Vector2(r.x, r.y), Vector2(r.x, r.y + r.height), Vector2(r.x + r.width, r.y + r.height),
             Vector2(r.x + r.width, r.y)},
            {Vector2(uv.x, uv.y), Vector2(uv.x, uv.y + uv.height), Vector2(uv.x + uv.width, uv.y + uv.height),
             Vector2(uv.x + uv.width, uv.y)},
            color, texture);
}

void UIMesh::AddTriangles(std::span<const UIVertex> vertices, std::span<const uint32_t> indices,
                          const Texture2D* texture) {
    // A bad index or a partial triangle drops the whole shape (a programming slip, drawn as nothing).
    if (indices.empty() || indices.size() % 3 != 0) return;
    for (uint32_t i : indices) {
        if (i >= vertices.size()) return;
    }
    const auto base = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices) _indices.push_back(base + i);
    Extend(texture, static_cast<uint32_t>(indices.size()));
}

void UIMesh::Tint(Color c) {
    for (UIVertex& v : _vertices) v.color = v.color * c;
}

}  // namespace Engine::UI
