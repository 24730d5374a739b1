#pragma once
// Triangle geometry for a MeshCollider, in the collider's local space (before its scale).
// Front faces wind clockwise seen from outside, like the engine's meshes, so the face normal of
// (a, b, c) is Cross(b - a, c - a). Shared between colliders through std::shared_ptr.

#include <cstdint>
#include <vector>

#include "engine/Math/Vector3.h"

namespace Engine {

struct CollisionMesh {
    std::vector<Vector3> vertices;
    /// Index triples into vertices.
    std::vector<uint32_t> indices;
};

}  // namespace Engine
