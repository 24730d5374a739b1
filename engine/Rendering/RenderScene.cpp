/*
 * Fills and empties the per-frame lists of things to draw. Meshes and ribbons are stored with
 * world bounds worked out on entry, while materials and meshes are kept as bare pointers that must
 * outlive the frame.
 */
#include "engine/Rendering/RenderScene.h"

#include <cstring>

#include "engine/Rendering/Frustum.h"

namespace Engine {

std::array<uint32_t, 5> ProceduralDraw::Arguments() const {
    std::array<uint32_t, 5> args{};
    if (arguments == nullptr || argumentsOffset < 0) return args;
    const auto& bytes = arguments->bytes();
    // All 20 bytes must fit: offset 20 needs a buffer of at least 40 bytes, otherwise the zeros
    // are returned.
    if (static_cast<size_t>(argumentsOffset) + sizeof(args) > bytes.size()) return args;
    std::memcpy(args.data(), bytes.data() + argumentsOffset, sizeof(args));
    return args;
}

void RenderScene::Clear() {
    meshes.clear();
    procedural.clear();
    particles.clear();
    ribbons.clear();
    overlay.Clear();
    sun = RenderSettings::sun;
}

DrawItem& RenderScene::AddMesh(const Mesh& mesh, const Material& material, const Matrix4x4& localToWorld,
                               int layer) {
    DrawItem item;
    item.mesh = &mesh;
    item.material = &material;
    item.localToWorld = localToWorld;
    item.worldBounds = TransformBounds(mesh.bounds(), localToWorld);
    item.color = material.color;
    item.emission = material.effectiveEmission();
    item.layer = layer;
    meshes.push_back(item);
    // The reference is good only until the next mesh is added, since the vector may move its
    // items.
    return meshes.back();
}

void RenderScene::AddRibbon(const Material& material, std::vector<RibbonPoint> points, int layer) {
    if (points.size() < 2) return;
    RibbonDraw r;
    r.material = &material;
    // Starting at the first point keeps the world origin out of the box.
    Bounds b(points.front().position, Vector3::zero());
    for (const RibbonPoint& p : points) b.Encapsulate(Bounds(p.position, Vector3::one() * p.width));
    r.worldBounds = b;
    r.points = std::move(points);
    r.layer = layer;
    ribbons.push_back(std::move(r));
}

}  // namespace Engine
