#pragma once
// Unit quaternion rotations in the left-handed world frame. Euler angles are degrees applied
// z (roll), then x (pitch, positive turns forward towards down), then y (yaw), all about world axes.

#include "engine/Math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation of angle degrees about axis (any length but zero).
    static Quaternion AngleAxis(float angle, Vector3 axis);
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    /// Rotation whose forward is forward and whose up leans towards up; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Normalize(Quaternion q);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const { return Normalize(*this); }
    void ToAngleAxis(float& angle, Vector3& axis) const;

    constexpr Quaternion operator*(Quaternion r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    Quaternion& operator*=(Quaternion r) { return *this = *this * r; }
    /// Same rotation within a small tolerance (q and -q are the same rotation).
    bool operator==(Quaternion o) const { return Dot(*this, o) > 1.0f - 1e-6f || Dot(*this, o) < -1.0f + 1e-6f; }
    bool operator!=(Quaternion o) const { return !(*this == o); }
};

}  // namespace Engine
