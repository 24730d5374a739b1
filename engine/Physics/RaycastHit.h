#pragma once
// What a ray or sphere query reports for one collider. The pointers are valid for the duration
// of the caller's use in the same frame; hold a Ref<T> to keep one across frames.

#include "engine/Math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    /// World-space point of impact; zero for a sphere that touched the collider at its start.
    Vector3 point;
    /// Surface normal at the point, towards the query's origin side; a back face (hit only with
    /// Physics::queriesHitBackfaces) keeps its own normal, facing away from the origin.
    Vector3 normal;
    /// Metres from the origin along the direction (for a sphere, how far its centre moved).
    float distance = 0.0f;
    /// Triangle of a MeshCollider that was hit, -1 for any other collider.
    int triangleIndex = -1;
    Collider* collider = nullptr;
    /// The collider's attached body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The body's Transform when there is one, else the collider's.
    Transform* transform = nullptr;
};

}  // namespace Engine
