/*
 * Stores the capsule's dimensions and has the collider base rebuild the shape after each accepted
 * change, through BuildShape.
 */
#include "engine/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Physics/ColliderShapes.h"

namespace Engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogError("[Physics] Capsule direction must be 0, 1 or 2, not " + std::to_string(axis) + ".",
                        this);
        return;
    }
    _direction = axis;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(ColliderRecord& record, Vector3 lossyScale) const {
    Vector3 s{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
    float along = s[_direction];
    // The modulo picks the two axes other than _direction. For direction 1 and scale (2, 3, -4),
    // along is 3 and across is max(4, 2) = 4, so radius 0.5 becomes 2 and height 2 becomes 6. The
    // centre keeps the scale's sign and is mirrored.
    float across = std::max(s[(_direction + 1) % 3], s[(_direction + 2) % 3]);
    ColliderShapes::BuildCapsule(record, Vector3::Scale(_center, lossyScale), _radius * across,
                                 _height * along, _direction);
}

}  // namespace Engine
