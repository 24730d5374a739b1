/*
 * Passes a sphere's centre and radius, scaled by the Transform, to ColliderShapes, either as a new
 * shape or as a resize; both setters report the change through ShapeChanged.
 */
#include "engine/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics/ColliderShapes.h"

namespace Engine {

void SphereCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::BuildShape(ColliderRecord& record, Vector3 lossyScale) const {
    // Absolute values let a mirrored axis count by its size: scale (-3, 1, 2) gives 3.
    float scale = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    ColliderShapes::BuildSphere(record, Vector3::Scale(_center, lossyScale), _radius * scale);
}

// Uses BuildShape's arithmetic, so resized and rebuilt spheres match.
bool SphereCollider::ResizeShape(ColliderRecord& record, Vector3 lossyScale) const {
    float scale = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    return ColliderShapes::ResizeSphere(record, Vector3::Scale(_center, lossyScale), _radius * scale);
}

}  // namespace Engine
