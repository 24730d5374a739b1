/*
 * Keeps a box's centre and size, calls ShapeChanged after each change, and gives ColliderShapes
 * the scaled centre and half extents when the shape is built.
 */
#include "engine/Physics/BoxCollider.h"

#include "engine/Physics/ColliderShapes.h"

namespace Engine {

void BoxCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider::BuildShape(ColliderRecord& record, Vector3 lossyScale) const {
    ColliderShapes::BuildBox(record, Vector3::Scale(_center, lossyScale),
                             Vector3::Scale(_size, lossyScale) * 0.5f);
}

}  // namespace Engine
