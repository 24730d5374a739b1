#pragma once
// BoxCollider: a box of size (full edge lengths) around center, both in the Transform's local
// space (the Transform's scale applies).

#include "engine/Physics/Collider.h"

namespace Engine {

class BoxCollider final : public Clonable<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(Vector3 center, Vector3 size) : _center(center), _size(size) {}

    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

protected:
    void BuildShape(ColliderRecord& record, Vector3 lossyScale) const override;

private:
    Vector3 _center;
    Vector3 _size = Vector3::one();
};

}  // namespace Engine
