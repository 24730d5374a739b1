#pragma once
// SphereCollider: a sphere of radius around center (local space); the largest axis of the
// Transform's scale scales the radius.

#include "engine/Physics/Collider.h"

namespace Engine {

class SphereCollider final : public Clonable<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, Vector3 center = Vector3::zero())
        : _center(center), _radius(radius) {}

    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShape(ColliderRecord& record, Vector3 lossyScale) const override;
    bool ResizeShape(ColliderRecord& record, Vector3 lossyScale) const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace Engine
