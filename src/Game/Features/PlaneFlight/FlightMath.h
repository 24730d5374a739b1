#pragma once
// The vector helpers of the flight model, with the exact thresholds its formulas use, and the
// finiteness checks that keep bad numbers away from the physics engine. Angles in degrees.

#include <cmath>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Game::Features::PlaneFlight::FlightMath {

using Engine::Quaternion;
using Engine::Vector3;

/// The degree-to-radian factor the formulas are written with.
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;
/// The smallest positive single ("positive" in the formulas means greater than this).
inline constexpr float kTiny = 1.4e-45f;

inline bool IsFinite(float v) {
    return std::isfinite(v);
}
inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// v / |v| when |v| > 1e-5, else zero.
inline Vector3 Normalize(Vector3 v) {
    float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector3::zero();
}

/// v without its component along n (v itself when n is nearly zero).
inline Vector3 ProjectOnPlane(Vector3 v, Vector3 n) {
    float nn = Vector3::Dot(n, n);
    if (nn < kTiny) return v;
    return v - n * (Vector3::Dot(v, n) / nn);
}

/// Unsigned angle between a and b (0 when either is nearly zero), negated when axis . (a x b) < 0.
/// Computed on the directions, so very long vectors do not overflow into NaN.
inline float SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
    float la = a.magnitude();
    float lb = b.magnitude();
    if (!(la * lb >= 1e-15f) || !std::isfinite(la) || !std::isfinite(lb)) return 0.0f;
    Vector3 na = a / la;
    Vector3 nb = b / lb;
    float c = Vector3::Dot(na, nb);
    c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
    float angle = std::acos(c) * kRadToDeg;
    return Vector3::Dot(axis, Vector3::Cross(na, nb)) < 0.0f ? -angle : angle;
}

/// Rotation about the world x axis mapping (0, 0, 1) to (0, -sin t, cos t).
inline Quaternion Rx(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::right());
}

/// Euler(X, 0, Z) = Rx(X) Rz(Z): roll first, then pitch, about the world axes.
inline Quaternion EulerXZ(float x, float z) {
    return Quaternion::Euler(x, 0.0f, z);
}

}  // namespace Game::Features::PlaneFlight::FlightMath
