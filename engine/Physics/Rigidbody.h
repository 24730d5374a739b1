#pragma once
// Rigidbody: puts its game object under physics. The body is simulated while the component is
// enabled on an active object; its colliders are the enabled colliders on its object and on
// child objects up to the next Rigidbody below (together a compound). Without colliders it still
// falls and takes forces.
//
// Each step the body's pose is written to its Transform (or, with Interpolate, an interpolated
// pose every frame); a Transform moved by game code teleports the body before the next step.
// Forces added with AddForce and friends act at the next step; velocity writes act at once.
// Units: kilograms, metres, seconds, radians for angular values, world axes.

#include <memory>

#include "engine/Core/Behaviour.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"
#include "engine/Physics/PhysicsTypes.h"

namespace Engine {

struct BodyRecord;

class Rigidbody final : public Clonable<Rigidbody, Behaviour> {
public:
    Rigidbody();
    /// Copies the settings and velocities; the copy is a new body.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // ---- settings ------------------------------------------------------------------------------
    float mass() const;
    /// Kilograms, at least 1e-7.
    void SetMass(float mass);
    /// Linear damping per second, applied as v *= 1 / (1 + drag * dt) each step.
    float drag() const;
    void SetDrag(float drag);
    /// Angular damping per second, same law (default 0.05).
    float angularDrag() const;
    void SetAngularDrag(float angularDrag);
    bool useGravity() const;
    void SetUseGravity(bool useGravity);
    /// A kinematic body is moved only by game code (MovePosition, Transform) and pushes dynamic
    /// bodies without being pushed back; forces are ignored.
    bool isKinematic() const;
    void SetIsKinematic(bool isKinematic);
    /// False: the body meets nothing (no contacts, no trigger reports), but still moves.
    bool detectCollisions() const;
    void SetDetectCollisions(bool detect);
    RigidbodyInterpolation interpolation() const;
    void SetInterpolation(RigidbodyInterpolation interpolation);
    /// Frozen world axes of motion and rotation.
    RigidbodyConstraints constraints() const;
    void SetConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const;
    /// Freezes (true) or frees (false) all three rotation axes.
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode collisionDetectionMode() const;
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    /// Radians per second the body may spin at most (default 7); applied every step.
    float maxAngularVelocity() const;
    void SetMaxAngularVelocity(float radiansPerSecond);

    /// Centre of mass relative to the Transform's position, in its rotated but unscaled frame;
    /// computed from the colliders' volumes unless set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 localPoint);
    /// Back to the centre computed from the colliders.
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    /// Principal moments of inertia (kg m^2) and the rotation of their axes, relative to the
    /// Transform's rotation; computed from the colliders unless set.
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(Vector3 principalMoments);
    Quaternion inertiaTensorRotation() const;
    void SetInertiaTensorRotation(Quaternion rotation);
    void ResetInertiaTensor();

    // ---- state ---------------------------------------------------------------------------------
    /// World velocity of the centre of mass (m/s).
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    /// World angular velocity (rad/s).
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);
    /// Pose of the body as simulated (the Transform may show an interpolated pose).
    Vector3 position() const;
    Quaternion rotation() const;
    /// Teleports the body at once; its Transform follows after the next step (so bodies on child
    /// objects stay where they are). Moving the Transform instead teleports the body and
    /// carries its children along.
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    /// Kinematic: moves there during the next step (so it pushes what it meets). Dynamic: teleports.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // ---- forces --------------------------------------------------------------------------------
    /// Acts at the centre of mass at the next step (see ForceMode for units).
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    /// force given in the body's own axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// World axis times magnitude.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point: the force, plus the torque it makes about the centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    /// A push away from explosionPosition (moved down by upwardsModifier for the direction), of
    /// explosionForce falling off linearly to 0 at explosionRadius (radius 0: no fall-off),
    /// measured to the nearest point of the body's bounds; none beyond the radius.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    /// Velocity of the body at a world point (m/s).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    /// Velocity at a point given in the body's own frame.
    Vector3 GetRelativePointVelocity(Vector3 relativePoint) const;

    // ---- sleeping ------------------------------------------------------------------------------
    /// Stops the body and lets it rest until something touches or pushes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    BodyRecord* record() const { return _record.get(); }
    bool isRegistered() const { return _registered; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;
    void ApplySettings();
    void MarkMassDirty();
    void AddLinear(Vector3 value, ForceMode mode);
    void AddAngular(Vector3 value, ForceMode mode);

    std::unique_ptr<BodyRecord> _record;
    bool _registered = false;
    /// Whether the world last saw it parked (see BodyRecord::parked).
    bool _wasParked = false;
};

}  // namespace Engine
