/*
 * Value type for 3D points and directions, with the same component-wise operators, tolerance
 * equality and near-zero guards as Vector2, to which it converts implicitly both ways. The short
 * operations are inline here; SmoothDamp, Slerp and RotateTowards are only declared. Angles are
 * returned in degrees, but RotateTowards takes its turning limit in radians, so a value from Angle
 * must be converted before it is passed there.
 */
#pragma once
// Three floats in the world frame: x right, y up, z forward (left-handed). Distances in metres
// unless a caller says otherwise.

#include "engine/Math/Mathf.h"
#include "engine/Math/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the game expects
    // Drops z without a cast, so a round trip through Vector2 loses depth: (1, 2, 3) comes back as
    // (1, 2, 0).
    constexpr operator Vector2() const { return {x, y}; }        // NOLINT

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Any index other than 0 or 1 reads or writes z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // A vector of length 1e-5 or less gives zero(), so the result is either about unit length or
    // exactly zero.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // No zero check: with IEEE floats, s = 0 gives infinities or NaN.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    /// Equal when closer than 1e-5.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Left-handed: Cross(up, forward) == right, Cross(forward, right) == up.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning target itself makes the last step land exactly, with no rounding error or
        // overshoot. The zero test keeps a negative maxDelta from dividing by a zero length.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sq = v.sqrMagnitude();
        // The root is taken only when the vector is too long. maxLength should not be negative:
        // squaring hides its sign, and the scale would then reverse the vector.
        if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
        return v;
    }
    // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) on (2, 0,
    // 0) has dot 6, 6 / 4 = 1.5, and gives (3, 0, 0).
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = onNormal.sqrMagnitude();
        if (sq < Mathf::Epsilon) return zero();
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // With a near-zero planeNormal Project gives zero, so v comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // Needs a unit normal, since the dot product is not divided by its squared length.
    static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    /// Unsigned angle in degrees.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // Two vectors without a usable direction count as 0 degrees apart, which also avoids
        // dividing by zero.
        if (denom < 1e-15f) return 0.0f;
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Angle in degrees about axis, positive clockwise when looking along the axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // The axis decides only the sign; the size is the full angle between the vectors, not the
        // angle seen along the axis. From forward to right about up, the cross product is up and
        // its dot with the axis is 1, giving +90.
        float sign = Mathf::Sign(Dot(axis, Cross(from, to)));
        return Angle(from, to) * sign;
    }
    // velocity is read and updated, so the caller passes the same variable on each step. maxSpeed
    // limits the length of the whole vector, not each axis as in Vector2.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity);
    /// Spherical interpolation of directions (magnitudes are interpolated linearly).
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace Engine
