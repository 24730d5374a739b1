/*
 * Small value type for 2D points, directions and sizes, computed component by component. The
 * arithmetic operators return new values, and the compound forms assign the result of the plain
 * ones. Code that needs a direction goes through magnitude or sqrMagnitude and handles near-zero
 * lengths itself, while operator/ divides unchecked. Equality is a distance test, so it is not
 * transitive: a can equal b and b equal c while a differs from c.
 */
#pragma once
// Two floats, x right and y up (screen and canvas space: pixels or canvas units).

#include "engine/Math/Mathf.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Index 0 is x and any other value, even a negative one, is y; there is no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // Lengths up to 1e-5 give zero() instead of a huge or undefined quotient, so callers may get a
    // vector that is not unit length. (3, 4) has length 5 and gives (0.6, 0.8).
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    /// Equal when closer than 1e-5 (what game code means by "the same point").
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0..1 extrapolates: from (0, 0) to (10, 0), 1.5 gives (15, 0).
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative: the first test then fails even at the
        // target, and d / m would divide by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) return v / Mathf::Sqrt(sq) * maxLength;
        return v;
    }
    /// Unsigned angle in degrees.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the ratio slightly past 1, where the arc cosine is undefined, hence
        // the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Angle in degrees, positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The z part of the 3D cross product: from right to up it is 1 * 1 - 0 * 0 = 1, so +90.
        float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Expects a unit normal. (1, -1) against (0, 1) has dot -1 and gives (1, 1).
    static Vector2 Reflect(Vector2 dir, Vector2 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    // Each axis is damped on its own with the full maxSpeed. The caller keeps velocity between
    // calls.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity) {
        return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
                Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed)};
    }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace Engine
