/*
 * Feeds triangle data into a shared CollisionMesh that the collider's shape is built from. Both
 * SetMesh overloads gather vertices and indices and end in SetSharedMesh, the one place where
 * indices are checked and _mesh is replaced. New triangles or a changed convex flag then call
 * ShapeChanged(), and BuildShape passes the current mesh and flag on.
 */
#include "engine/Physics/MeshCollider.h"

#include <string>

#include "engine/Core/Debug.h"
#include "engine/Physics/ColliderShapes.h"
#include "engine/Rendering/Mesh.h"

namespace Engine {

namespace {

bool IndicesValid(const CollisionMesh& mesh) {
    if (mesh.indices.size() % 3 != 0) return false;
    for (uint32_t i : mesh.indices)
        if (i >= mesh.vertices.size()) return false;
    return true;
}

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    // A null mesh skips the check and clears the collider's mesh; a valid one stays shared with
    // the caller.
    if (mesh != nullptr && !IndicesValid(*mesh)) {
        // Indices past the vertices would send Bullet out of bounds: keep only whole, valid triangles.
        auto fixed = std::make_shared<CollisionMesh>();
        fixed->vertices = mesh->vertices;
        size_t count = mesh->vertices.size();
        // Stopping at i + 2 drops an incomplete tail: with 7 indices, i takes 0 and 3, and index 6
        // is left out.
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
            if (a < count && b < count && c < count) fixed->indices.insert(fixed->indices.end(), {a, b, c});
        }
        Debug::LogWarning("[Physics] Mesh collider got " + std::to_string(mesh->indices.size()) +
                              " indices with some out of range or incomplete; kept " +
                              std::to_string(fixed->indices.size() / 3) + " triangles.",
                          this);
        mesh = std::move(fixed);
    }
    _mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    SetSharedMesh(std::move(mesh));
}

void MeshCollider::SetMesh(const Mesh& mesh) {
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(mesh.triangleCount()) * 3);
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
        const auto& triangles = mesh.GetTriangles(i);
        // Indices are appended without an offset, so every sub-mesh must index the one common
        // vertex list.
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    SetMesh(mesh.vertices(), std::move(indices));
}

void MeshCollider::SetConvex(bool convex) {
    if (_convex == convex) return;
    _convex = convex;
    ShapeChanged();
}

void MeshCollider::BuildShape(ColliderRecord& record, Vector3 lossyScale) const {
    ColliderShapes::BuildMesh(record, _mesh, lossyScale, _convex);
}

}  // namespace Engine
