/*
 * Collects 2D triangle shapes and merges them into batches for drawing. Both AddQuad overloads end
 * in AddTriangles, where shapes are checked, culled and appended to shared vertex and index
 * arrays, with a Shape recording their offsets. Build sorts and flattens the shapes into the
 * caller's arrays without changing the list, so it can be repeated until Clear starts a new one.
 */
#include "engine/Rendering/Draw2DList.h"

#include <algorithm>
#include <numeric>

#include "engine/Core/Debug.h"

namespace Engine {

// The three arrays are emptied together because shapes hold offsets into the other two.
void Draw2DList::Clear() {
    _shapes.clear();
    _vertices.clear();
    _indices.clear();
}

void Draw2DList::AddQuad(const Rect& r, Color color, const Texture2D* texture, const Rect& uv,
                         const Rect& clip, int sortingOrder) {
    AddQuad({Vertex2D{{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, color},
             Vertex2D{{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, color},
             Vertex2D{{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, color},
             Vertex2D{{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, color}},
            texture, clip, sortingOrder);
}

void Draw2DList::AddQuad(const std::array<Vertex2D, 4>& c, const Texture2D* texture, const Rect& clip,
                         int sortingOrder) {
    // Corners must run round the outline: both triangles share the edge from corner 0 to corner 2,
    // so a zigzag order would make them overlap.
    static constexpr uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(c, quad, texture, clip, sortingOrder);
}

void Draw2DList::AddTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                              const Texture2D* texture, const Rect& clip, int sortingOrder) {
    if (vertices.empty() || indices.empty()) return;
    // Indices count from the shape's own first vertex. One out of range would make Build refer to
    // another shape's vertices or past the end, so the whole shape is dropped before anything is
    // stored.
    if (indices.size() % 3 != 0 ||
        std::any_of(indices.begin(), indices.end(), [&](uint32_t i) { return i >= vertices.size(); })) {
        Debug::LogError("Draw2DList: shape with bad indices dropped");
        return;
    }
    // Invisible shapes (a faded-out panel's full-screen backdrop) would still be blended over
    // every pixel they cover; so would shapes wholly outside their clip rectangle.
    if (std::all_of(vertices.begin(), vertices.end(), [](const Vertex2D& v) { return v.color.a <= 0.0f; }))
        return;
    Vector2 lo = vertices[0].position, hi = lo;
    for (const Vertex2D& v : vertices) {
        lo = Vector2::Min(lo, v.position);
        hi = Vector2::Max(hi, v.position);
    }
    // Compares bounding boxes, and touching counts as outside: a shape spanning x 0 to 10 is
    // dropped when the clip starts at 10.
    if (hi.x <= clip.xMin() || lo.x >= clip.xMax() || hi.y <= clip.yMin() || lo.y >= clip.yMax()) return;
    // Must be filled before the inserts below, while the array sizes still equal the new shape's
    // first offsets.
    Shape s{texture,
            sortingOrder,
            static_cast<uint32_t>(_vertices.size()),
            static_cast<uint32_t>(vertices.size()),
            static_cast<uint32_t>(_indices.size()),
            static_cast<uint32_t>(indices.size()),
            clip};
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    _shapes.push_back(s);
}

void Draw2DList::Build(std::vector<BatchVertex2D>& vertices, std::vector<uint32_t>& indices,
                       std::vector<Batch2D>& batches) const {
    vertices.clear();
    indices.clear();
    batches.clear();
    std::vector<size_t> order(_shapes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so shapes with equal sortingOrder keep the order they were added in and later ones
    // draw on top.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return _shapes[a].sortingOrder < _shapes[b].sortingOrder; });
    vertices.reserve(_vertices.size());
    indices.reserve(_indices.size());
    for (size_t k : order) {
        const Shape& s = _shapes[k];
        auto base = static_cast<uint32_t>(vertices.size());
        // The clip travels with each vertex, so shapes with different clips can share a batch.
        float clip[4] = {s.clip.xMin(), s.clip.yMin(), s.clip.xMax(), s.clip.yMax()};
        for (uint32_t i = 0; i < s.vertexCount; ++i) {
            const Vertex2D& v = _vertices[s.firstVertex + i];
            vertices.push_back({v.position, v.uv, v.color, {clip[0], clip[1], clip[2], clip[3]}});
        }
        // Only neighbours in draw order merge: textures A, A, B, A give three batches, as moving
        // the last A forward could put it beneath B.
        if (batches.empty() || batches.back().texture != s.texture) {
            batches.push_back({s.texture, static_cast<uint32_t>(indices.size()), 0});
        }
        // Rebased to the output: after 4 vertices from earlier shapes, index 2 becomes 6.
        for (uint32_t i = 0; i < s.indexCount; ++i) indices.push_back(base + _indices[s.firstIndex + i]);
        batches.back().indexCount += s.indexCount;
    }
}

}  // namespace Engine
