/*
 * Holds the longer Vector3 routines: damped motion towards a target and interpolation or stepping
 * by angle. RotateTowards turns its radian limit into a fraction for Slerp and steps the length
 * separately; both fall back to straight-line movement when an input is too short to have a
 * direction.
 */
#include "engine/Math/Vector3.h"

namespace Engine {

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    // The floor keeps omega finite for a zero or negative smoothTime.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp: at x = 1 it is 1 / 2.715, about 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTarget = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vector3 output = target + (change + temp) * e;
    // Never overshoot the target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // output was just set to originalTarget, so this makes velocity zero.
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float ma = a.magnitude();
    float mb = b.magnitude();
    if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 na = a / ma;
    Vector3 nb = b / mb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = Mathf::Acos(dot) * t;
    // The part of nb at right angles to na; with na it spans the plane of rotation.
    Vector3 rel = nb - na * dot;
    if (rel.sqrMagnitude() < 1e-12f) {
        // Parallel or opposite: pick any perpendicular axis.
        Vector3 axis = Mathf::Abs(na.x) < 0.9f ? Cross(na, right()) : Cross(na, up());
        rel = axis;
    }
    rel.Normalize();
    float mag = Mathf::LerpUnclamped(ma, mb, t);
    return (na * Mathf::Cos(theta) + rel * Mathf::Sin(theta)) * mag;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float mc = current.magnitude();
    float mt = target.magnitude();
    if (mc < 1e-6f || mt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    float angle = Angle(current, target) * Mathf::Deg2Rad;
    // A limit of 0.5 on an angle of 2 radians gives t = 0.25.
    float t = angle > 1e-6f ? Mathf::Min(1.0f, maxRadiansDelta / angle) : 1.0f;
    Vector3 dir = Slerp(current / mc, target / mt, t).normalized();
    float mag = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
    return dir * mag;
}

}  // namespace Engine
