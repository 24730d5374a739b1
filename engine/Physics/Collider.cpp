/*
 * Ties a collider component to the record that stands for it in the physics world. Enabling
 * registers it and disabling unregisters it; in between, changes to the trigger flag or shape are
 * passed on to the Bullet world at once. While unregistered, setters just store their values.
 */
#include "engine/Physics/Collider.h"

#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

Collider::Collider() : _record(std::make_unique<ColliderRecord>()) {
    _record->owner = this;
}

// The copy gets its own record and starts unregistered. It shares the other's material object, and
// with _ownsMaterial false its first material() call makes a separate one.
Collider::Collider(const Collider& other)
    : Behaviour(other),
      _record(std::make_unique<ColliderRecord>()),
      _sharedMaterial(other._sharedMaterial),
      _isTrigger(other._isTrigger),
      _ownsMaterial(false) {
    _record->owner = this;
}

Collider::~Collider() {
    if (_registered) {
        // Too late for reports: the derived parts of this collider are gone already.
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(this, false);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    _record->isTrigger = isTrigger;
    if (_registered) PhysicsWorld::Get().bullet().ColliderFilterChanged(_record.get());
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!_registered || _record->body == nullptr) return nullptr;
    return _record->body->owner;
}

Bounds Collider::bounds() const {
    if (!_registered) return {};
    PhysicsWorld* world = PhysicsWorld::Find();
    if (world == nullptr) return {};
    Vector3 mn, mx;
    world->bullet().ColliderAabb(_record.get(), mn, mx);
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    _sharedMaterial = std::move(material);
    _ownsMaterial = false;
    // The record holds a bare pointer, kept valid by _sharedMaterial, so the two must change
    // together.
    _record->material = _sharedMaterial.get();
}

std::shared_ptr<PhysicMaterial> Collider::material() {
    // Copies once; later calls return the same instance until SetSharedMaterial clears the flag.
    if (!_ownsMaterial) {
        auto own = _sharedMaterial ? std::make_shared<PhysicMaterial>(*_sharedMaterial)
                                   : std::make_shared<PhysicMaterial>(PhysicMaterial::Default());
        own->name += " (Instance)";
        _sharedMaterial = std::move(own);
        _ownsMaterial = true;
        _record->material = _sharedMaterial.get();
    }
    return _sharedMaterial;
}

void Collider::ShapeChanged() {
    if (!_registered) return;
    BulletWorld& bullet = PhysicsWorld::Get().bullet();
    // Must come before BuildShape, which may free the shape the physics world is still using.
    bullet.ColliderShapeChanging(_record.get());
    BuildShape(*_record, _record->transformScale);
    bullet.ColliderShapeChanged(_record.get());
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Register(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(this);
}

void Collider::OnTransformParentChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ReattachColliders(gameObject());
}

}  // namespace Engine
