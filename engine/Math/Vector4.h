/*
 * Four-component counterpart of Vector3 with the same operators, tolerance equality and length
 * guard, all inline. It converts implicitly to and from Vector3, so the two mix freely in
 * expressions and w can be gained or lost without a cast.
 */
#pragma once

#include "engine/Math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w is 0 unless given, so code that needs a 1 there must pass it.
    constexpr Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}  // NOLINT
    constexpr operator Vector3() const { return {x, y, z}; }                           // NOLINT

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // An index outside 0..2 selects w, with no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        float m = magnitude();
        // Length covers all four components, so w also changes the x, y and z of the result.
        return m > 1e-5f ? *this / m : zero();
    }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    bool operator==(Vector4 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector4 o) const { return !(*this == o); }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Clamps t itself, so the result stays between a and b.
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
};

}  // namespace Engine
