#pragma once
// MeshCollider: a triangle mesh (local space, scaled by the Transform). A concave mesh suits
// static and kinematic colliders; a body that must tumble needs convex, which uses the hull of
// the vertices. Without a mesh the collider is a point that touches nothing of note.

#include <memory>

#include "engine/Physics/Collider.h"
#include "engine/Physics/CollisionMesh.h"

namespace Engine {

class Mesh;

class MeshCollider final : public Clonable<MeshCollider, Collider> {
public:
    MeshCollider() = default;

    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    /// Copies the triangles into a new mesh of this collider.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    /// Copies a drawing mesh's vertices and the triangles of all its sub-meshes.
    void SetMesh(const Mesh& mesh);
    bool convex() const { return _convex; }
    void SetConvex(bool convex);

protected:
    void BuildShape(ColliderRecord& record, Vector3 lossyScale) const override;

private:
    std::shared_ptr<const CollisionMesh> _mesh;
    bool _convex = false;
};

}  // namespace Engine
