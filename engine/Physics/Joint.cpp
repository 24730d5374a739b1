/*
 * Keeps a joint's settings and turns them into a constraint between two bodies, or a body and the
 * world. Setters write to _settings, then either copy one value straight into the record or call
 * SettingsChanged, which updates the live constraint or drops it and requests another. Enabling
 * only files a request; TryCreate later builds the frames from the bodies' current poses, and
 * fails without side effects on the joint while a body is not ready.
 */
#include "engine/Physics/Joint.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Joint frame in world space: x along axis, y along the secondary axis made perpendicular.
Quaternion FrameRotation(Vector3 axis, Vector3 secondary) {
    Vector3 x = axis.normalized();
    if (x.sqrMagnitude() == 0.0f) x = Vector3::right();
    Vector3 y = Vector3::ProjectOnPlane(secondary, x).normalized();
    // A secondary axis parallel to x projects to zero, so up and then forward stand in. With both
    // axes (0, 1, 0), up fails too and forward gives y = (0, 0, 1), z = (1, 0, 0).
    if (y.sqrMagnitude() == 0.0f) {
        y = Vector3::ProjectOnPlane(Vector3::up(), x).normalized();
        if (y.sqrMagnitude() == 0.0f) y = Vector3::ProjectOnPlane(Vector3::forward(), x).normalized();
    }
    Vector3 z = Vector3::Cross(x, y);
    return Quaternion::LookRotation(z, y);
}

}  // namespace

Joint::Joint(JointSettings::Type type) : _record(std::make_unique<JointRecord>()) {
    _settings.type = type;
    _record->owner = this;
}

// The copy gets its own empty record and starts unregistered and not created, so it never shares
// the source's constraint. Its connected body is still the source's until OnCloned remaps it.
Joint::Joint(const Joint& other)
    : Behaviour(other),
      _settings(other._settings),
      _record(std::make_unique<JointRecord>()),
      _connectedBody(other._connectedBody) {
    _record->owner = this;
}

Joint::~Joint() {
    if (_registered) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(this);
    }
}

Rigidbody* Joint::body() const {
    return gameObject() != nullptr ? gameObject()->GetComponent<Rigidbody>() : nullptr;
}

Vector3 Joint::currentForce() const {
    return _created ? _record->currentForce : Vector3::zero();
}
Vector3 Joint::currentTorque() const {
    return _created ? _record->currentTorque : Vector3::zero();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    SettingsChanged(true);
}

void Joint::SetAnchor(Vector3 anchor) {
    if (!Finite(anchor)) return;
    _settings.anchor = anchor;
    SettingsChanged(true);
}

void Joint::SetAxis(Vector3 axis) {
    // A zero axis has no direction to build a frame from, so the old one stays.
    if (!Finite(axis) || axis.sqrMagnitude() == 0.0f) return;
    _settings.axis = axis;
    SettingsChanged(true);
}

void Joint::SetConnectedAnchor(Vector3 anchor) {
    if (!Finite(anchor)) return;
    _settings.connectedAnchor = anchor;
    // Left on, automatic placement would overwrite this anchor in TryCreate.
    _settings.autoConfigureConnectedAnchor = false;
    SettingsChanged(true);
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
    _settings.autoConfigureConnectedAnchor = automatic;
    SettingsChanged(true);
}

void Joint::SetBreakForce(float force) {
    // NaN means unbreakable and the sign is dropped, so -50 is stored as 50. Writing to the record
    // directly avoids rebuilding the constraint.
    _settings.breakForce = std::isnan(force) ? Mathf::Infinity : std::fabs(force);
    _record->settings.breakForce = _settings.breakForce;
}

void Joint::SetBreakTorque(float torque) {
    _settings.breakTorque = std::isnan(torque) ? Mathf::Infinity : std::fabs(torque);
    _record->settings.breakTorque = _settings.breakTorque;
}

void Joint::SetEnableCollision(bool enable) {
    _settings.enableCollision = enable;
    SettingsChanged();
}

void Joint::SetMassScale(float scale) {
    _settings.massScale = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
    _record->settings.massScale = _settings.massScale;  // read by the solver every step
}

void Joint::SetConnectedMassScale(float scale) {
    _settings.connectedMassScale = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
    _record->settings.connectedMassScale = _settings.connectedMassScale;
}

void Joint::SettingsChanged(bool reframe) {
    // An unregistered joint only keeps the values; TryCreate copies them into the record later.
    if (!_registered) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    if (_created && !reframe) {
        // Same frames: the joint keeps the rest pose it was created with.
        _record->settings = _settings;
        world.bullet().JointSettingsChanged(_record.get());
        return;
    }
    // The old constraint must leave the world before a new one is requested. Until that one
    // exists, currentForce and currentTorque read zero.
    if (_created) {
        world.bullet().RemoveJoint(_record.get());
        _created = false;
    }
    world.RequestJoint(this);
}

bool Joint::TryCreate() {
    Rigidbody* a = body();
    if (a == nullptr || !a->isRegistered()) return false;
    Rigidbody* b = _connectedBody.get();
    // A joint connected to its own body is treated as attached to the world.
    if (b == a) b = nullptr;
    if (b != nullptr && !b->isRegistered()) return false;
    // A parked body takes part in nothing; the joint waits for it.
    if (a->record()->parked() || (b != nullptr && b->record()->parked())) return false;
    BulletWorld& bullet = PhysicsWorld::Get().bullet();
    bullet.Flush();

    Transform* ta = a->transform();
    Vector3 anchorWorld = ta->TransformPoint(_settings.anchor);
    Quaternion frameRotation = FrameRotation(ta->TransformDirection(_settings.axis),
                                             ta->TransformDirection(_settings.secondaryAxis));
    Pose frameWorld{anchorWorld, frameRotation};
    Pose poseA = a->record()->pose;
    // The identity pose makes the world's local space equal world space, so the same formulas
    // serve both cases.
    Pose poseB = b != nullptr ? b->record()->pose : Pose{};
    // Expresses the shared world frame in the body's space: a body at (0, 2, 0), unrotated, with
    // its anchor at world (0, 3, 0) gets the frame position (0, 1, 0).
    Pose frameInA = poseA.Inverse() * frameWorld;
    Pose frameInB;
    if (_settings.autoConfigureConnectedAnchor) {
        frameInB = poseB.Inverse() * frameWorld;
        // Written back so that connectedAnchor() reports the point actually used.
        _settings.connectedAnchor =
            b != nullptr ? b->transform()->InverseTransformPoint(anchorWorld) : anchorWorld;
    } else {
        Vector3 anchorB = b != nullptr ? b->transform()->TransformPoint(_settings.connectedAnchor)
                                       : _settings.connectedAnchor;
        // Both frames share a rotation, but their origins may start apart when the connected
        // anchor was set by hand.
        frameInB = poseB.Inverse() * Pose{anchorB, frameRotation};
    }
    // The record must hold the settings and both bodies before AddJoint receives it.
    _record->settings = _settings;
    _record->bodyA = a->record();
    _record->bodyB = b != nullptr ? b->record() : nullptr;
    bullet.AddJoint(_record.get(), frameInA, frameInB);
    _created = true;
    return true;
}

void Joint::OnEnable() {
    PhysicsWorld::Get().RequestJoint(this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(this);
}

void Joint::OnCloned(const CloneMap& map) {
    map.Remap(_connectedBody);
}

}  // namespace Engine
