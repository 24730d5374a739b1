#pragma once
// CapsuleCollider: a capsule along one local axis (direction 0 x, 1 y, 2 z) of full height
// (tip to tip) and radius, around center. The scale along the axis scales the height, the larger
// of the other two the radius.

#include "engine/Physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Clonable<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1)
        : _radius(radius), _height(height), _direction(direction) {}

    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; }
    void SetHeight(float height);
    int direction() const { return _direction; }
    /// 0, 1 or 2; other values are refused with an error.
    void SetDirection(int axis);

protected:
    void BuildShape(ColliderRecord& record, Vector3 lossyScale) const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace Engine
