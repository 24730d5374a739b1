/*
 * Builds, blends and reads back rotations. Angle and the blends assume unit quaternions, which the
 * builders deliver. A quaternion and its negation mean the same rotation, so those functions pick
 * the sign that gives the shorter arc. A zero axis or forward gives identity instead of a division
 * by zero. Euler and eulerAngles are a pair and must keep the same axis order.
 */
#include "engine/Math/Quaternion.h"

namespace Engine {

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    // A quaternion holds half the angle, as it acts on both sides of a vector: 90 about up gives
    // (0, 0.707, 0, 0.707).
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = Mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

namespace {

// Rotation from an orthonormal basis given as the images of right, up and forward.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it solves for, so the choice keeps that
    // component well away from zero. A half turn about up has trace -1 and m11 1, giving s 4 and y
    // 1.
    if (trace > 0.0f) {
        float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // A zero up lands here as well; normalising so short a cross product would give a direction
    // made of rounding noise.
    if (r.sqrMagnitude() < 1e-12f) {
        // Up parallel to forward: the shortest turn from the world forward does.
        return FromToRotation(Vector3::forward(), f);
    }
    // An up that leans towards f shortens the cross product. After this, u needs no normalising,
    // as f and r are perpendicular units.
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    // Opposite vectors have no single turning axis and leave 1 + d near zero, so a half turn about
    // some perpendicular is used.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The cross product with right() vanishes when a lies along it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Cross product and 1 + d form the half-angle quaternion before scaling: right to up gives (0,
    // 0, 1, 1), a 90 degree turn about z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // d is the cosine of half the angle, hence the doubling. Rotations within about 0.16 degrees
    // give exactly 0, which RotateTowards tests before dividing.
    return d > 1.0f - 1e-6f ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float m = Mathf::Sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near-parallel inputs make sin(theta) too small to divide by.
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = Mathf::Acos(Mathf::Min(d, 1.0f));
    float s = Mathf::Sin(theta);
    float wa = Mathf::Sin((1.0f - t) * theta) / s;
    float wb = Mathf::Sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The cap prevents overshooting: 90 degrees apart with a limit of 30 gives t 1/3.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz. Read the matrix entries that isolate each angle.
    Quaternion q = Normalize(*this);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // -sin(pitch)
    float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    // Each Atan2 below takes two entries that share the factor cos(pitch), which cancels unless it
    // is near zero.
    if (Mathf::Abs(sinX) < 0.99999f) {
        ax = Mathf::Asin(sinX);
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ay = Mathf::Atan2(m02, m22);
        az = Mathf::Atan2(m10, m11);
    } else {
        // Gimbal lock: fold roll into yaw.
        ax = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        // Only one combined angle is left: pitch 90, yaw 30, roll 10 reads back as yaw 20, roll 0.
        ay = Mathf::Atan2(-m20, m00);
        az = 0.0f;
    }
    auto wrap = [](float deg) {
        float r = Mathf::Repeat(deg, 360.0f);
        // Rounding noise just below zero wraps to nearly 360, so it is reported as 0.
        return r >= 360.0f - 1e-4f ? 0.0f : r;
    };
    return {wrap(ax * Mathf::Rad2Deg), wrap(ay * Mathf::Rad2Deg), wrap(az * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // A non-negative w keeps the angle within 0 to 180.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    angle = 2.0f * Mathf::Acos(Mathf::Min(q.w, 1.0f)) * Mathf::Rad2Deg;
    float s = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // A tiny turn has no usable axis; right() keeps the result unit length.
    axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

}  // namespace Engine
