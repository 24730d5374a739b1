#pragma once
// Internal to engine/Physics: the Bullet side of bodies, colliders and joints. These records know
// nothing of game objects: the components (Rigidbody, Collider, Joint) own one record each, fill
// its settings and poses, and read results back. Bullet objects never leave these records.
//
// Frames: a body's Bullet transform is its centre-of-mass frame ("com frame"); the pose of the
// body's Transform is com frame * comLocal^-1. Collider shapes sit at shapeLocal relative to the
// collider's Transform pose (scale is baked into the shape dimensions).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math/Matrix4x4.h"
#include "engine/Physics/BulletConversions.h"
#include "engine/Physics/CollisionMesh.h"
#include "engine/Physics/JointTypes.h"
#include "engine/Physics/PhysicsTypes.h"

namespace Engine {

class Collider;
class Joint;
class PhysicMaterial;
class Rigidbody;
class BulletWorld;
struct BodyRecord;

/// What the broadphase filter reads from a Bullet object (its user pointer).
struct ObjectTag {
    /// The body this object belongs to, or null for a static collider.
    BodyRecord* body = nullptr;
    /// The collider when the object holds exactly one (statics, triggers, single-shape bodies).
    struct ColliderRecord* single = nullptr;
    /// Layers of the object's colliders, and the layers they may touch.
    uint32_t layerBits = 0;
    uint32_t maskBits = 0;
    bool isTrigger = false;
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh, ConvexMesh, Heightfield };

struct ColliderRecord {
    ColliderRecord();
    ~ColliderRecord();
    ColliderRecord(const ColliderRecord&) = delete;
    ColliderRecord& operator=(const ColliderRecord&) = delete;

    Collider* owner = nullptr;
    BulletWorld* world = nullptr;
    /// Never reused for the run; orders pairs and keys the ignore list.
    uint32_t serial = 0;
    /// Index in the world's slot table while registered; stored in contact points.
    int slot = -1;

    // Settings.
    ShapeKind kind = ShapeKind::Box;
    int layer = 0;
    bool isTrigger = false;
    /// Non-owning; kept alive by the collider's shared pointer. Null: the default material.
    const PhysicMaterial* material = nullptr;
    /// Pose of the shape relative to the collider's Transform pose.
    Pose shapeLocal;

    // Bullet shape (and the data it points into).
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> innerShape;  // the unscaled BVH of a scaled mesh
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::shared_ptr<const CollisionMesh> geometry;  // mesh data Bullet points into
    std::vector<float> heights;                     // heightfield samples, metres

    // Placement.
    BodyRecord* body = nullptr;  // attached body (solid in its compound, or a trigger following it)
    int compoundIndex = -1;      // child index in the body's compound, -1 when not in one
    /// Own Bullet object: static colliders and triggers. Null for solids of a body.
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
    /// The collider's Transform world pose and scale as last synced to Bullet.
    Pose transformPose;
    Vector3 transformScale = Vector3::one();
    /// Pose of the collider's Transform relative to its body's Transform pose.
    Pose localToBody;
    /// The Transform's matrix when last looked at: unchanged means nothing to sync.
    Matrix4x4 syncedMatrix;
    bool inWorld = false;
    bool objectInWorld = false;
    int staticIndex = -1;  // in the world's list of free-standing objects
};

/// Bullet calls this for dynamic bodies after each step and reads it for kinematic ones.
class BodyMotionState final : public btMotionState {
public:
    explicit BodyMotionState(BodyRecord* body) : _body(body) {}
    void getWorldTransform(btTransform& worldTrans) const override;
    void setWorldTransform(const btTransform& worldTrans) override;

private:
    BodyRecord* _body;
};

struct BodyRecord {
    BodyRecord();
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;

    Rigidbody* owner = nullptr;
    BulletWorld* world = nullptr;
    /// Creation order; breaks ties between bodies of the same depth.
    uint32_t serial = 0;
    int listIndex = -1;
    /// Depth of the body's Transform in its hierarchy; parents are written back before children.
    int depth = 0;

    // Settings (kilograms, metres, seconds).
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool detectCollisions = true;
    /// Kinematic and detecting nothing: it takes no part in the simulation (out of the Bullet
    /// world, no joints, not synced) until one of the two changes; a seated ragdoll costs nothing.
    bool parked() const { return isKinematic && !detectCollisions; }
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    bool autoCenterOfMass = true;
    Vector3 centerOfMass;  // relative to the Transform pose, unscaled
    bool autoInertia = true;
    Vector3 inertiaTensor = Vector3::one();
    Quaternion inertiaTensorRotation;

    // Bullet side.
    BodyMotionState motionState{this};
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> emptyShape;
    std::unique_ptr<btRigidBody> body;
    ObjectTag tag;
    std::vector<ColliderRecord*> solids;
    std::vector<ColliderRecord*> triggers;
    /// Centre-of-mass frame relative to the Transform pose.
    Pose comLocal;
    /// Principal moments of inertia in the com frame (kg m^2).
    Vector3 principalInertia = Vector3::one();
    bool shapeDirty = true;
    bool inWorld = false;

    // Poses of the Transform.
    Pose pose;                   // latest physics pose
    Pose previousPose;           // pose before the latest step (interpolation)
    Pose writtenPose;            // what the Transform read back after the last write
    Matrix4x4 syncedMatrix;      // the Transform's matrix after the last write or check
    uint32_t seenVersion = ~0u;  // the Transform's changeVersion when last checked
    bool moved = false;
    /// Teleported since the last step: the Transform is written after it even if asleep.
    bool teleported = false;
    bool hasKinematicTarget = false;
    Pose kinematicTarget;

    // Forces waiting for the next step.
    Vector3 force, acceleration, impulse, velocityChange;
    Vector3 torque, angularAcceleration, angularImpulse, angularVelocityChange;
    bool hasPendingForces = false;
    /// Velocity at the start of the latest step (collision reports use it).
    Vector3 preStepVelocity;
    /// Velocities kept while the body is not in the Bullet world.
    Vector3 storedVelocity;
    Vector3 storedAngularVelocity;

    btRigidBody* rigid() const { return body.get(); }
    Pose ComPose() const { return pose * comLocal; }
    void ClearForces();
};

struct JointRecord {
    JointRecord();
    ~JointRecord();
    JointRecord(const JointRecord&) = delete;
    JointRecord& operator=(const JointRecord&) = delete;

    Joint* owner = nullptr;
    BodyRecord* bodyA = nullptr;
    BodyRecord* bodyB = nullptr;  // null: the world
    JointSettings settings;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    int listIndex = -1;
    /// Frames relative to the bodies' Transform poses (B: world when there is no body B).
    Pose frameInA;
    Pose frameInB;
    bool broken = false;
    /// Force and torque the joint carried in the latest step (newtons, newton-metres).
    Vector3 currentForce;
    Vector3 currentTorque;
};

}  // namespace Engine
