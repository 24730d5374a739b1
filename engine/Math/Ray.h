#pragma once
// A half-line from origin along a unit direction, in world space.

#include "engine/Math/Vector3.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    /// Always unit length (or zero when built from a zero vector).
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}

    /// The point distance metres along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
