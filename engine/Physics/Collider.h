#pragma once
// Collider: the base of the shapes that give an object a physical surface. An enabled collider
// on an active object belongs to the nearest Rigidbody on its object or a parent (a child of
// that body's compound) or, without one, stands still as a static collider. A trigger collider
// touches nothing but reports overlaps (OnTriggerEnter/Stay/Exit) with colliders where at least
// one side has a body.
//
// The collider takes its Transform's world scale, its object's layer, and follows its
// Transform: a static collider moved by game code is moved in the physics world before the next
// step or query. Subclasses describe the shape (BuildShape) and call ShapeChanged() after any
// change of their dimensions.

#include <memory>

#include "engine/Core/Behaviour.h"
#include "engine/Math/Bounds.h"

namespace Engine {

class PhysicMaterial;
class Rigidbody;
struct ColliderRecord;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// The body this collider belongs to while it is enabled, else null.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider as the physics world sees it; empty while disabled.
    Bounds bounds() const;
    /// The material shared with other colliders; null means the default material.
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    /// A material of this collider alone: on first use a copy of the shared one replaces it.
    std::shared_ptr<PhysicMaterial> material();

    ColliderRecord* record() const { return _record.get(); }
    bool isRegistered() const { return _registered; }

protected:
    Collider();
    /// Copies the settings; the copy is a new collider.
    Collider(const Collider& other);

    /// Builds the record's shape for the given world scale of the Transform.
    virtual void BuildShape(ColliderRecord& record, Vector3 lossyScale) const = 0;
    /// Fits the record's existing shape to a new world scale in place, when the shape allows it
    /// (false: the caller builds a new one). Only asked for shapes that stand alone in the world.
    virtual bool ResizeShape(ColliderRecord& record, Vector3 lossyScale) const {
        (void)record;
        (void)lossyScale;
        return false;
    }
    /// Rebuilds the shape and tells the physics world.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;

    std::unique_ptr<ColliderRecord> _record;
    std::shared_ptr<PhysicMaterial> _sharedMaterial;
    bool _isTrigger = false;
    bool _ownsMaterial = false;
    bool _registered = false;
};

}  // namespace Engine
