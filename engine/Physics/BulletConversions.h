#pragma once
// Internal to engine/Physics: the one place where engine maths meet Bullet's. Both use the same
// component order and the same algebra (cross products, quaternion products), so every
// conversion is a plain copy; the engine's left-handed reading of the axes needs no sign change.

#include <btBulletDynamicsCommon.h>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Engine {

/// A position and rotation without scale (world or relative to a parent pose).
struct Pose {
    Vector3 position;
    Quaternion rotation;

    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    Pose Inverse() const {
        Quaternion inv = Quaternion::Inverse(rotation);
        return {inv * -position, inv};
    }
    Vector3 TransformPoint(Vector3 p) const { return position + rotation * p; }
    Vector3 InverseTransformPoint(Vector3 p) const { return Quaternion::Inverse(rotation) * (p - position); }
    bool ExactlyEquals(const Pose& o) const {
        return position.x == o.position.x && position.y == o.position.y && position.z == o.position.z &&
               rotation.x == o.rotation.x && rotation.y == o.rotation.y && rotation.z == o.rotation.z &&
               rotation.w == o.rotation.w;
    }
};

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToEngine(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(const Pose& p) {
    return btTransform(ToBt(p.rotation), ToBt(p.position));
}
inline Pose ToEngine(const btTransform& t) {
    return {ToEngine(t.getOrigin()), ToEngine(t.getRotation())};
}

}  // namespace Engine
