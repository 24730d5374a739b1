/*
 * Checks what game code asks of a body and keeps it in a BodyRecord that the physics world works
 * from. While the body is registered, changed settings are also passed on to the world or mark the
 * body's mass data for rebuilding; otherwise they just wait in the record. Forces are summed in
 * the record until a step applies them. Velocities are read from the Bullet body when there is one
 * and from the record when there isn't. Setters refuse vectors with a NaN or infinite part.
 */
#include "engine/Physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Transform.h"
#include "engine/Math/Bounds.h"
#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/PhysicsWorld.h"

namespace Engine {

namespace {

// One bad component is enough to refuse the whole vector, since a NaN would spread through later
// sums.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The record is allocated on its own, so the pointers to it that the physics world is handed stay
// the same for the component's whole life.
Rigidbody::Rigidbody() : _record(std::make_unique<BodyRecord>()) {
    _record->owner = this;
}

// Copies the settings into a fresh record. Pending forces, a kinematic target and the Bullet body
// stay with the original.
Rigidbody::Rigidbody(const Rigidbody& other) : Clonable(other), _record(std::make_unique<BodyRecord>()) {
    const BodyRecord& o = *other._record;
    BodyRecord& r = *_record;
    r.owner = this;
    r.mass = o.mass;
    r.drag = o.drag;
    r.angularDrag = o.angularDrag;
    r.maxAngularVelocity = o.maxAngularVelocity;
    r.useGravity = o.useGravity;
    r.isKinematic = o.isKinematic;
    r.detectCollisions = o.detectCollisions;
    r.interpolation = o.interpolation;
    r.constraints = o.constraints;
    r.collisionDetectionMode = o.collisionDetectionMode;
    r.autoCenterOfMass = o.autoCenterOfMass;
    r.centerOfMass = o.centerOfMass;
    r.autoInertia = o.autoInertia;
    r.inertiaTensor = o.inertiaTensor;
    r.inertiaTensorRotation = o.inertiaTensorRotation;
    // Read through the getters, so a copy of a moving body takes its present velocity and not the
    // last one set.
    r.storedVelocity = other.velocity();
    r.storedAngularVelocity = other.angularVelocity();
}

Rigidbody::~Rigidbody() {
    if (_registered) {
        // Find, unlike Get, doesn't create a world, so destroying a body after shutdown is
        // harmless to the order of teardown.
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(this);
    }
}

// ---- settings -----------------------------------------------------------------------------------

float Rigidbody::mass() const {
    return _record->mass;
}

void Rigidbody::SetMass(float mass) {
    // NaN and infinity become 1, while finite values are clamped: 0 and -5 both become 1e-7, which
    // keeps the inverse mass finite.
    _record->mass = std::isfinite(mass) ? std::clamp(mass, 1e-7f, 1e9f) : 1.0f;
    MarkMassDirty();
}

float Rigidbody::drag() const {
    return _record->drag;
}
void Rigidbody::SetDrag(float drag) {
    // Negative values and those that aren't finite become 0, which means no damping. Nothing is
    // passed to Bullet, as the step does the damping itself.
    _record->drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
}
float Rigidbody::angularDrag() const {
    return _record->angularDrag;
}
void Rigidbody::SetAngularDrag(float angularDrag) {
    _record->angularDrag = std::isfinite(angularDrag) ? std::max(0.0f, angularDrag) : 0.0f;
}

bool Rigidbody::useGravity() const {
    return _record->useGravity;
}
void Rigidbody::SetUseGravity(bool useGravity) {
    // An unchanged value returns early, so setting it every frame doesn't touch the Bullet body.
    if (_record->useGravity == useGravity) return;
    _record->useGravity = useGravity;
    ApplySettings();
}

bool Rigidbody::isKinematic() const {
    return _record->isKinematic;
}
void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_record->isKinematic == isKinematic) return;
    // Stored velocities are cleared directly, so a body made dynamic again doesn't take up an old
    // speed from the record.
    if (isKinematic) {
        _record->storedVelocity = Vector3::zero();
        _record->storedAngularVelocity = Vector3::zero();
    }
    _record->isKinematic = isKinematic;
    // A target set by MovePosition or MoveRotation belongs to the kinematic spell it was set in
    // and must not outlive the switch.
    _record->hasKinematicTarget = false;
    ApplySettings();
}

bool Rigidbody::detectCollisions() const {
    return _record->detectCollisions;
}
void Rigidbody::SetDetectCollisions(bool detect) {
    if (_record->detectCollisions == detect) return;
    _record->detectCollisions = detect;
    ApplySettings();
}

RigidbodyInterpolation Rigidbody::interpolation() const {
    return _record->interpolation;
}
void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation) {
    _record->interpolation = interpolation;
}

RigidbodyConstraints Rigidbody::constraints() const {
    return _record->constraints;
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (_record->constraints == constraints) return;
    _record->constraints = constraints;
    ApplySettings();
}

bool Rigidbody::freezeRotation() const {
    // Compared with the full mask, so a body frozen about only one or two axes doesn't count as
    // frozen.
    return (_record->constraints & RigidbodyConstraints::FreezeRotation) ==
           RigidbodyConstraints::FreezeRotation;
}
void Rigidbody::SetFreezeRotation(bool freeze) {
    // The rotation bits are cleared first and then set again if asked for, so frozen position axes
    // are kept. Unfreezing clears rotation axes that were frozen singly too.
    RigidbodyConstraints c = _record->constraints & ~RigidbodyConstraints::FreezeRotation;
    SetConstraints(freeze ? c | RigidbodyConstraints::FreezeRotation : c);
}

CollisionDetectionMode Rigidbody::collisionDetectionMode() const {
    return _record->collisionDetectionMode;
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (_record->collisionDetectionMode == mode) return;
    _record->collisionDetectionMode = mode;
    ApplySettings();
}

float Rigidbody::maxAngularVelocity() const {
    return _record->maxAngularVelocity;
}
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // A negative cap becomes 0, and one that isn't finite becomes 7 radians per second.
    _record->maxAngularVelocity = std::isfinite(radiansPerSecond) ? std::max(0.0f, radiansPerSecond) : 7.0f;
}

Vector3 Rigidbody::centerOfMass() const {
    // An automatic centre is worked out when the body is rebuilt, so pending changes are flushed
    // before it is read. A centre set by hand is returned as it is and needs no flush.
    if (_record->autoCenterOfMass && _registered) PhysicsWorld::Get().bullet().Flush();
    return _record->autoCenterOfMass ? _record->comLocal.position : _record->centerOfMass;
}

void Rigidbody::SetCenterOfMass(Vector3 localPoint) {
    if (!Finite(localPoint)) return;
    // From here on the given point is used instead of the computed one, until ResetCenterOfMass.
    _record->autoCenterOfMass = false;
    _record->centerOfMass = localPoint;
    MarkMassDirty();
}

void Rigidbody::ResetCenterOfMass() {
    _record->autoCenterOfMass = true;
    MarkMassDirty();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    Vector3 com = centerOfMass();
    // The centre is turned and moved but not scaled. With the body at (5, 0, 0), turned 180
    // degrees about y, a local centre of (1, 0, 0) lies at (4, 0, 0).
    return position() + rotation() * com;
}

Vector3 Rigidbody::inertiaTensor() const {
    if (_registered) PhysicsWorld::Get().bullet().Flush();
    return _record->principalInertia;
}

void Rigidbody::SetInertiaTensor(Vector3 principalMoments) {
    if (!Finite(principalMoments)) return;
    // Moments and rotation share one automatic flag. Setting the moments alone would otherwise
    // bring in an old stored rotation, so the computed one is taken over first.
    if (_record->autoInertia) _record->inertiaTensorRotation = _record->comLocal.rotation;
    _record->autoInertia = false;
    // Each moment is held at 1e-7 or more, so (0, 2, -1) becomes (1e-7, 2, 1e-7) and can be
    // inverted.
    _record->inertiaTensor = {std::max(principalMoments.x, 1e-7f), std::max(principalMoments.y, 1e-7f),
                              std::max(principalMoments.z, 1e-7f)};
    MarkMassDirty();
}

Quaternion Rigidbody::inertiaTensorRotation() const {
    if (_registered) PhysicsWorld::Get().bullet().Flush();
    return _record->comLocal.rotation;
}

void Rigidbody::SetInertiaTensorRotation(Quaternion rotation) {
    // The counterpart of SetInertiaTensor: the computed moments are kept when only the rotation is
    // set by hand.
    if (_record->autoInertia) _record->inertiaTensor = _record->principalInertia;
    _record->autoInertia = false;
    _record->inertiaTensorRotation = rotation.normalized();
    MarkMassDirty();
}

void Rigidbody::ResetInertiaTensor() {
    _record->autoInertia = true;
    MarkMassDirty();
}

void Rigidbody::MarkMassDirty() {
    // Only marks the body; getters that need the derived values call Flush before reading them.
    if (_registered) PhysicsWorld::Get().bullet().MarkBodyDirty(_record.get());
}

void Rigidbody::ApplySettings() {
    if (!_registered) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.bullet().BodySettingsChanged(_record.get());
    // The world hears of parking only when it changes. _wasParked is updated before the call, so a
    // nested settings change doesn't report the same switch twice.
    if (_record->parked() != _wasParked) {
        _wasParked = _record->parked();
        world.ParkingChanged(this);
    }
}

// ---- state --------------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    // Bullet changes the velocity while stepping, so its body has the last word; the stored value
    // stands in while there is no body.
    if (_record->body) return ToEngine(_record->body->getLinearVelocity());
    return _record->storedVelocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!Finite(velocity) || _record->isKinematic) return;
    _record->storedVelocity = velocity;
    if (_record->body) {
        _record->body->setLinearVelocity(ToBt(velocity));
        // Only a velocity other than zero wakes the body, so stopping a sleeping body leaves it
        // asleep.
        if (velocity.sqrMagnitude() > 0.0f) _record->body->activate();
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (_record->body) return ToEngine(_record->body->getAngularVelocity());
    return _record->storedAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    // Refused for kinematic bodies as in SetVelocity, so callers that stop a body must do it
    // before making it kinematic.
    if (!Finite(angularVelocity) || _record->isKinematic) return;
    _record->storedAngularVelocity = angularVelocity;
    if (_record->body) {
        _record->body->setAngularVelocity(ToBt(angularVelocity));
        if (angularVelocity.sqrMagnitude() > 0.0f) _record->body->activate();
    }
}

Vector3 Rigidbody::position() const {
    // The record's pose can be ahead of the Transform after SetPosition or SetRotation. A parked
    // or unregistered body has only its Transform to go by.
    return _registered && !_record->parked() ? _record->pose.position : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return _registered && !_record->parked() ? _record->pose.rotation : transform()->rotation();
}

void Rigidbody::SetPosition(Vector3 position) {
    if (!Finite(position)) return;
    if (!_registered) {
        transform()->SetPosition(position);
        return;
    }
    // The body moves now; its Transform follows with the next step's write-back, so bodies on
    // child objects are not carried along.
    Pose pose = _record->pose;
    // Only the position is replaced; the rotation comes from the record's current pose, not from
    // the Transform, which may lag behind.
    pose.position = position;
    PhysicsWorld::Get().bullet().TeleportBody(_record.get(), pose, true);
}

void Rigidbody::SetRotation(Quaternion rotation) {
    if (!_registered) {
        transform()->SetRotation(rotation.normalized());
        return;
    }
    Pose pose = _record->pose;
    pose.rotation = rotation.normalized();
    PhysicsWorld::Get().bullet().TeleportBody(_record.get(), pose, true);
}

void Rigidbody::MovePosition(Vector3 position) {
    if (!Finite(position)) return;
    // Only a registered kinematic body can have a target to move to; others are placed at the
    // position at once.
    if (!_record->isKinematic || !_registered) {
        SetPosition(position);
        return;
    }
    // The first call since the last target was used starts from the current pose, and a later one
    // keeps what is there. MovePosition followed by MoveRotation thus gives one target with both
    // changes, and either alone leaves the other part as it was.
    if (!_record->hasKinematicTarget) _record->kinematicTarget = _record->pose;
    _record->kinematicTarget.position = position;
    _record->hasKinematicTarget = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!_record->isKinematic || !_registered) {
        SetRotation(rotation);
        return;
    }
    if (!_record->hasKinematicTarget) _record->kinematicTarget = _record->pose;
    _record->kinematicTarget.rotation = rotation.normalized();
    _record->hasKinematicTarget = true;
}

// ---- forces -------------------------------------------------------------------------------------

void Rigidbody::AddLinear(Vector3 value, ForceMode mode) {
    // Kinematic bodies take no forces, and nothing is saved up for when they become dynamic.
    if (!Finite(value) || _record->isKinematic) return;
    BodyRecord& r = *_record;
    // Each mode has a sum of its own, because they are not in the same units and can't be added
    // together. Two calls with Force 3 and 4 along one axis leave 7 for the step.
    switch (mode) {
        case ForceMode::Force:
            r.force += value;
            break;
        case ForceMode::Acceleration:
            r.acceleration += value;
            break;
        case ForceMode::Impulse:
            r.impulse += value;
            break;
        case ForceMode::VelocityChange:
            r.velocityChange += value;
            break;
    }
    r.hasPendingForces = true;
}

void Rigidbody::AddAngular(Vector3 value, ForceMode mode) {
    if (!Finite(value) || _record->isKinematic) return;
    BodyRecord& r = *_record;
    // The same four sums as in AddLinear, kept for turning.
    switch (mode) {
        case ForceMode::Force:
            r.torque += value;
            break;
        case ForceMode::Acceleration:
            r.angularAcceleration += value;
            break;
        case ForceMode::Impulse:
            r.angularImpulse += value;
            break;
        case ForceMode::VelocityChange:
            r.angularVelocityChange += value;
            break;
    }
    r.hasPendingForces = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    AddLinear(force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // The vector is turned from the body's axes to the world's with the rotation at the time of
    // the call; turning the body later doesn't change what was added.
    AddLinear(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    AddAngular(torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddAngular(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    // Both are checked up front: with a bad position the linear part would otherwise be added
    // without its torque.
    if (!Finite(force) || !Finite(position)) return;
    AddLinear(force, mode);
    // The lever arm runs from the centre of mass, so a push through it causes no turning. An arm
    // of (1, 0, 0) and a force of (0, 10, 0) give a torque of (0, 0, 10).
    AddAngular(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !Finite(explosionPosition) || !std::isfinite(explosionRadius) ||
        !std::isfinite(upwardsModifier)) {
        return;
    }
    Vector3 com = worldCenterOfMass();
    // Distance to the body's surface (its bounds), so a large body near the blast feels it fully.
    Bounds box;
    bool hasBounds = false;
    // Without registered solid colliders there are no bounds, and the distance is measured to the
    // centre of mass instead.
    if (_registered && !_record->solids.empty()) {
        for (ColliderRecord* c : _record->solids) {
            Vector3 mn, mx;
            PhysicsWorld::Get().bullet().ColliderAabb(c, mn, mx);
            if (!hasBounds) {
                box.SetMinMax(mn, mx);
                hasBounds = true;
            } else {
                // Adding both corners of a collider's box makes the joint box cover all of it.
                box.Encapsulate(mn);
                box.Encapsulate(mx);
            }
        }
    }
    float distance =
        hasBounds ? std::sqrt(box.SqrDistance(explosionPosition)) : Vector3::Distance(com, explosionPosition);
    float radius = std::fabs(explosionRadius);
    // A radius of 0 means no limit and no falloff; a negative one counts as its absolute value.
    if (radius > 0.0f && distance > radius) return;
    // Falls off in a straight line: radius 10 and distance 4 give 0.6, so a force of 500 becomes
    // 300, and at the rim it is 0.
    float scale = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the source tilts the push upwards without changing the falloff, which used the true
    // position. A blast at the origin with modifier 2 pushes a centre at (3, 0, 0) along (3, 2,
    // 0).
    Vector3 from = explosionPosition - Vector3::up() * upwardsModifier;
    Vector3 direction = (com - from).normalized();
    // The centre lies at the lowered source, so there is no direction to push in.
    if (direction.sqrMagnitude() == 0.0f) return;
    // The push acts on the centre of mass only, so an explosion adds no torque.
    AddLinear(direction * (explosionForce * scale), mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Adds the speed due to turning: at (1, 0, 0) from the centre of mass, an angular velocity of
    // (0, 0, 2) contributes (0, 2, 0).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 relativePoint) const {
    // The point is measured from the body's origin, not from its centre of mass.
    return GetPointVelocity(position() + rotation() * relativePoint);
}

// ---- sleeping -----------------------------------------------------------------------------------

void Rigidbody::Sleep() {
    if (_record->isKinematic) return;
    _record->storedVelocity = _record->storedAngularVelocity = Vector3::zero();
    // Forces still waiting are dropped, or the next step would apply them to the body just put to
    // sleep.
    _record->ClearForces();
    if (!_record->body) return;
    _record->body->setLinearVelocity(btVector3(0, 0, 0));
    _record->body->setAngularVelocity(btVector3(0, 0, 0));
    // The forced call is needed because Bullet's plain setActivationState leaves a body alone
    // whose deactivation is disabled.
    _record->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_record->body && !_record->isKinematic) _record->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A kinematic body, or one with no Bullet body, never reports that it sleeps.
    return _record->body && !_record->isKinematic && _record->body->getActivationState() == ISLAND_SLEEPING;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Register(this);
}

void Rigidbody::OnDisable() {
    // If the world has been shut down there is nothing to leave, and disabling must not create a
    // new one.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(this);
}

void Rigidbody::OnTransformParentChanged() {
    // A move in the hierarchy can put colliders under another body, so those below this object
    // look for theirs again.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ReattachColliders(gameObject());
}

}  // namespace Engine
