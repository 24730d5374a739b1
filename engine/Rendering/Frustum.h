#pragma once
// The six planes of a view volume, for culling boxes against a camera or the sun's shadow box.

#include <array>

#include "engine/Math/Bounds.h"
#include "engine/Math/Matrix4x4.h"

namespace Engine {

struct Plane {
    /// Unit normal pointing into the volume.
    Vector3 normal = Vector3::up();
    float distance = 0.0f;
    /// Signed distance of p: positive inside.
    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

class Frustum {
public:
    Frustum() = default;
    /// Planes of the clip volume of a world-to-clip matrix (depth in [-1, 1]).
    static Frustum FromMatrix(const Matrix4x4& worldToClip);

    /// False only when the box lies wholly outside one plane (conservative: may keep a box
    /// that is outside near a corner).
    bool Intersects(const Bounds& worldBounds) const;
    bool Contains(Vector3 p) const;
    const std::array<Plane, 6>& planes() const { return _planes; }

private:
    /// left, right, bottom, top, near, far
    std::array<Plane, 6> _planes{};
};

/// The world-space box around a local box moved by localToWorld.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

}  // namespace Engine
