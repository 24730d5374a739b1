#pragma once
// PhysicsWorld: the process's one physics scene, between the components (Rigidbody, colliders,
// joints) and the Bullet world they are simulated in. It registers itself with the frame loop:
// one step per fixed update, after the behaviours' FixedUpdate, and before each frame's Update
// it writes interpolated poses for bodies that ask for interpolation.
//
// A step runs in this order:
//   1. transforms moved by game code go to Bullet (teleports, kinematic and static moves),
//      pending joints are created, changed bodies are rebuilt;
//   2. forces added since the last step are applied, Bullet steps once by the fixed step;
//   3. damping (v *= 1 / (1 + drag * dt)) and the angular velocity cap;
//   4. moved bodies write their pose to their Transform (parents before children);
//   5. joints that carried more than their break force or torque are removed, and
//      OnJointBreak is sent to the behaviours of their object (the joint is destroyed after);
//   6. trigger and collision reports: enter, stay and exit, per pair of colliders, to the
//      behaviours of both colliders' objects and of their bodies' objects when those differ.
// A collider that is disabled or destroyed sends its exit reports at once. Pairs whose bodies are
// all asleep keep their contact but send no stay reports. Reports reach disabled behaviours too
// (so a report can enable one), but never objects that are inactive or being destroyed.
//
// Rigidbody.SetPosition/SetRotation move the body at once and its Transform after the next step;
// moving a Transform instead teleports its body (and carries bodies below it) before the next
// step. Queries sync transforms first, so they see what game code just moved.
//
// Nothing here is game code's business; use the components and the static Physics facade.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/PhysicsTypes.h"

namespace Engine {

class BulletWorld;
class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;
struct BodyRecord;
struct PairState;
struct JointRecord;
struct ColliderRecord;

class PhysicsWorld {
    struct Key {};

public:
    /// The world, created on first use (with its frame-loop systems).
    static PhysicsWorld& Get();
    /// The world if it exists and has not been shut down.
    static PhysicsWorld* Find();
    explicit PhysicsWorld(Key);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One whole step of dt seconds (see the header comment); refused inside a step.
    void Simulate(float dt);
    /// Pushes transform changes made by game code to the physics world now.
    void SyncTransforms();
    /// Writes the poses of interpolating bodies between the last two steps (alpha 0..1).
    void Interpolate(float alpha);
    /// When false, the fixed-update system does not step; Simulate still does.
    bool autoSimulation = true;
    bool isSimulating() const { return _inStep; }

    BulletWorld& bullet() { return *_bullet; }

    // ---- used by the components -----------------------------------------------------------------
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void Register(Collider* collider);
    /// Leaves the world; the exit reports it owes are sent at once unless deliverExits is false.
    void Unregister(Collider* collider, bool deliverExits = true);
    /// Re-resolves the bodies of every collider under root (after a hierarchy change).
    void ReattachColliders(GameObject* root);
    /// Creates the joint's constraint at the next step or query (bodies may not be ready yet).
    void RequestJoint(Joint* joint);
    void Unregister(Joint* joint);
    /// A body parked (its joints wait) or back (at its Transform's pose, its joints remade).
    void ParkingChanged(Rigidbody* body);
    /// Creates constraints for joints whose bodies are ready.
    void CreatePendingJoints();

private:
    void WriteBackTransforms();
    void RestoreCarriedBodies(RigidbodyInterpolation skip);
    void HandleBrokenJoints();
    void DeliverContacts();
    void DeliverPair(bool trigger, int kind, const PairState& pair, Collider* a, Collider* b);
    void DeliverExits(std::vector<PairState>& exits);
    /// Gives the exit delivery's list room for n pairs.
    static void ReserveExitDelivery(size_t n);
    void InterpolateFrame();

    /// Lists the transforms of a body's colliders again (they waited while it was parked).
    void RelistColliders(BodyRecord* body);

    std::unique_ptr<BulletWorld> _bullet;
    /// Registered colliders by object, with what the sync reads kept at hand. Their Transforms
    /// are marked as mirrored: the sync only looks at those listed as changed.
    struct ColliderEntry {
        Collider* collider;
        ColliderRecord* record;
        GameObject* object;
        uint64_t order;              // registration order: the sync goes through changes in it
        uint32_t seenVersion = ~0u;  // the Transform's changeVersion when last synced
    };
    std::unordered_multimap<const GameObject*, ColliderEntry> _colliders;
    std::unordered_map<const GameObject*, BodyRecord*> _bodies;
    uint64_t _nextColliderOrder = 0;
    std::vector<Transform*> _changedScratch;
    std::vector<BodyRecord*> _changedBodies;
    std::vector<ColliderEntry*> _changedColliders;
    std::vector<Joint*> _joints;
    bool _jointsPending = false;
    bool _inStep = false;
    Subscription _fixedStep;
    Subscription _interpolation;

    struct PendingEvent {
        uint8_t kind;
        bool trigger;
        uint32_t index;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    std::vector<PendingEvent> _pending;
    std::vector<ContactPoint> _contactScratch;
    std::vector<JointRecord*> _brokenScratch;
};

}  // namespace Engine
