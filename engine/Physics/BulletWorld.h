#pragma once
// Internal to engine/Physics: the Bullet dynamics world and everything that works on records
// only: placing colliders as statics, triggers or compound children; building body shapes and
// mass properties; the layer matrix and ignored pairs; the step (forces, Bullet, damping and the
// angular cap); joint breaks; contact pairs with enter/stay/exit diffing; and the queries.
// It knows nothing of game objects: the component layer (PhysicsWorld) drives it.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Physics/PhysicsRecords.h"

namespace Engine {

class PhysicsDispatcher;
class PairFilter;
class PhysicsSolver;

/// One contact of a pair, seen from collider a (the pair's first collider).
struct ContactData {
    Vector3 point;
    /// Points from b towards a.
    Vector3 normal;
    /// Negative when penetrating.
    float separation = 0.0f;
    /// Newton-seconds the solver applied at this point in the step.
    float impulse = 0.0f;
    /// True when collider a is the thisCollider of the contact as stored; always true here.
};

/// A colliding or overlapping pair of colliders in the current step.
struct PairState {
    uint64_t key = 0;
    ColliderRecord* a = nullptr;  // lower serial
    ColliderRecord* b = nullptr;
    bool trigger = false;
    /// Enter was delivered (so a removal owes an exit).
    bool announced = false;
    /// Both bodies are asleep: the pair lasts, but no stay reports.
    bool sleeping = false;
    /// Dropped during delivery (a collider went away); skipped and compacted later.
    bool removed = false;
    uint32_t contactBegin = 0;
    uint32_t contactCount = 0;
    /// Velocity of b's body minus a's, before the step.
    Vector3 relativeVelocity;
    /// Impulse applied to a by b during the step.
    Vector3 impulse;
};

enum class PairEventKind : uint8_t { Enter, Stay, Exit };

struct PairEvent {
    PairEventKind kind = PairEventKind::Enter;
    /// Index into currentPairs() for Enter and Stay, into exitedPairs() for Exit.
    uint32_t index = 0;
};

/// A query hit on one collider.
struct QueryHit {
    ColliderRecord* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    int triangleIndex = -1;
};

struct QueryFilter {
    uint32_t layerMask = 0xffffffffu;
    bool hitTriggers = true;
    bool hitBackfaces = false;
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // ---- settings ------------------------------------------------------------------------------
    Vector3 gravity() const { return _gravity; }
    void SetGravity(Vector3 g);
    bool LayersCollide(int a, int b) const { return (_layerMatrix[a & 31] >> (b & 31) & 1u) != 0; }
    /// Changes take effect for existing pairs at the next step or query.
    void SetLayersCollide(int a, int b, bool collide);
    uint32_t LayerMaskFor(int layer) const { return _layerMatrix[layer & 31]; }
    void SetIgnoreCollision(const ColliderRecord* a, const ColliderRecord* b, bool ignore);
    bool IsIgnored(const ColliderRecord* a, const ColliderRecord* b) const;
    /// Both colliders may touch (layers, ignore list, same body, body rules).
    bool PairAllowed(const ColliderRecord* a, const ColliderRecord* b) const;
    /// Back to the defaults: gravity (0, -9.81, 0), every layer pair colliding, nothing ignored.
    void ResetSettings();

    /// Contacts farther apart than this do not count as touching (metres).
    float contactOffset = 0.01f;
    /// Impacts slower than this do not bounce (metres per second).
    float bounceThreshold = 2.0f;

    // ---- colliders -----------------------------------------------------------------------------
    /// Registers a collider whose shape is built; it joins body (null: static) at transformPose.
    void AddCollider(ColliderRecord* c, BodyRecord* body, const Pose& transformPose, Vector3 scale);
    /// Unregisters; pairs it was in are dropped and those already announced are returned.
    void RemoveCollider(ColliderRecord* c, std::vector<PairState>* exits);
    /// Moves a collider to another body (or to the statics).
    void AttachCollider(ColliderRecord* c, BodyRecord* body);
    /// Call before replacing a registered collider's shape (size, mesh or scale change), and
    /// ColliderShapeChanged after.
    void ColliderShapeChanging(ColliderRecord* c);
    void ColliderShapeChanged(ColliderRecord* c);
    /// Whether a collider's shape may be resized where it stands: one alone in the world (a static
    /// or a trigger), not part of a body's compound.
    bool CanResizeInPlace(const ColliderRecord* c) const;
    /// After resizing such a shape in place: its bounds and placement follow, its pairs stay.
    void ColliderResized(ColliderRecord* c);
    /// Layer or trigger flag changed: re-place and re-filter.
    void ColliderFilterChanged(ColliderRecord* c);
    /// The collider's Transform is at transformPose: moves a static or updates the local offset.
    void SetColliderPose(ColliderRecord* c, const Pose& transformPose);
    /// World pose of the collider's shape.
    Pose ColliderShapePose(const ColliderRecord* c) const;
    /// World-space box around the collider.
    void ColliderAabb(const ColliderRecord* c, Vector3& min, Vector3& max) const;
    ColliderRecord* ColliderBySlot(int slot) const {
        return slot >= 0 && slot < static_cast<int>(_slots.size()) ? _slots[static_cast<size_t>(slot)]
                                                                   : nullptr;
    }
    /// Colliders with their own Bullet object (statics and triggers), for transform polling.
    const std::vector<ColliderRecord*>& freeColliders() const { return _free; }

    // ---- bodies --------------------------------------------------------------------------------
    void AddBody(BodyRecord* b, const Pose& pose);
    /// Removes the body; its colliders must have been moved away first.
    void RemoveBody(BodyRecord* b);
    /// Mass, shape or centre of mass changed; rebuilt before the next step or query.
    void MarkBodyDirty(BodyRecord* b) { b->shapeDirty = true; }
    /// Kinematic flag, constraints, detection mode, gravity switch changed.
    void BodySettingsChanged(BodyRecord* b);
    /// Puts the body at pose at once (velocities kept), resetting interpolation. writeBack: the
    /// Transform is not there yet and gets the pose after the next step.
    void TeleportBody(BodyRecord* b, const Pose& pose, bool writeBack = false);
    /// Bodies in hierarchy order (parents first) as of the last flush.
    const std::vector<BodyRecord*>& bodies() const { return _bodies; }
    /// Some body's hierarchy depth changed; re-sorted at the next flush.
    void BodyDepthsChanged() { _depthOrderDirty = true; }
    /// Rebuilds dirty bodies now.
    void Flush();

    // ---- joints --------------------------------------------------------------------------------
    /// Creates the constraint; frames are relative to the bodies' Transform poses (B: world).
    void AddJoint(JointRecord* j, const Pose& frameInA, const Pose& frameInB);
    void RemoveJoint(JointRecord* j);
    /// Limits, motor or scales changed on a live joint.
    void JointSettingsChanged(JointRecord* j);
    /// Fills the joint's current force and torque from the last step.
    static void MeasureJoint(JointRecord* j);

    // ---- the step ------------------------------------------------------------------------------
    /// Applies pending forces, steps Bullet once by dt, applies damping and the angular cap, and
    /// notes which bodies moved. Then collect breaks and contacts.
    void Step(float dt);
    /// Bodies whose pose changed in the last step, parents before children.
    const std::vector<BodyRecord*>& movedBodies() const { return _moved; }
    /// Joints that exceeded their break force or torque in the last step; their constraints are
    /// already out of the world.
    const std::vector<JointRecord*>& brokenJoints() const { return _broken; }
    /// Builds the pair lists and events of the last step.
    void CollectContacts();
    std::span<PairState> currentPairs() { return _pairs; }
    std::span<const PairState> exitedPairs() const { return _exited; }
    std::span<const PairEvent> pairEvents() const { return _events; }
    std::span<const ContactData> contacts() const { return _contacts; }

    // ---- queries -------------------------------------------------------------------------------
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                 QueryHit& hit);
    /// The nearest hit like Raycast, walking the broadphase on the caller's own stack: safe on a
    /// worker thread while nothing changes or queries the world otherwise (a raycast batch).
    bool RaycastOnStack(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                        QueryHit& hit, btAlignedObjectArray<const btDbvtNode*>& stack) const;
    /// Every collider hit once (its nearest hit), unordered.
    void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                    std::vector<QueryHit>& hits);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                    const QueryFilter& filter, QueryHit& hit);
    void SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                       const QueryFilter& filter, std::vector<QueryHit>& hits);
    /// Colliders touching the sphere or box, each once.
    void OverlapSphere(Vector3 center, float radius, const QueryFilter& filter,
                       std::vector<ColliderRecord*>& out);
    void OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, const QueryFilter& filter,
                    std::vector<ColliderRecord*>& out);

    btDiscreteDynamicsWorld& dynamicsWorld() { return *_world; }

private:
    friend class PairFilter;
    friend class PhysicsDispatcher;

    /// A trigger box holding an object's whole bounds: known to touch, so Bullet's narrow phase
    /// is skipped for the pair (a level-sized volume would otherwise clip every part each step).
    struct ContainedPair {
        ColliderRecord* trigger;
        const btCollisionObject* other;
        bool sleeping;
    };
    /// Whether the trigger box of t holds o's bounds; noted for CollectContacts when it does.
    bool NoteIfContained(const btCollisionObject* t, const btCollisionObject* o);
    void AddContainedContacts(uint32_t& sequence);
    std::vector<ContainedPair> _contained;
    void RebuildBody(BodyRecord* b);
    void RefreshBodyTag(BodyRecord* b);
    void PlaceFree(ColliderRecord* c);
    void UnplaceFree(ColliderRecord* c);
    void AddBodyToWorld(BodyRecord* b);
    void RemoveBodyFromWorld(BodyRecord* b);
    void UpdateFreeTransform(ColliderRecord* c);
    void Refilter();
    void ApplyPendingForces(BodyRecord* b, float dt);
    void ApplyDamping(BodyRecord* b, float dt);
    void UpdateCcd(BodyRecord* b);
    void CreateConstraint(JointRecord* j);
    void DestroyConstraint(JointRecord* j);
    void CheckJointBreaks();
    /// Character joints with projection (JointProjection.cpp).
    static void TuneForProjection(btGeneric6DofSpring2Constraint& joint, const JointSettings& settings);
    void ProjectJoints();
    /// Turns a character joint body's pose back to within projectionAngle of the joint's angular
    /// limits, about its anchor; false when it is within (or the joint projects no angle).
    bool ProjectJointAngle(const JointRecord& joint, Pose& pose) const;
    /// Clips a ray to the world's bounds; false when it misses them.
    bool ClipRay(Vector3 origin, Vector3 direction, float maxDistance, float margin, btVector3& from,
                 btVector3& to, float& length) const;
    void DropPairsOf(const ColliderRecord* c, std::vector<PairState>* exits);

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<PhysicsDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<PhysicsSolver> _solver;
    std::unique_ptr<PairFilter> _filter;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;  // a PhysicsDynamicsWorld

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> _layerMatrix{};
    std::vector<uint64_t> _ignored;  // sorted serial pairs
    uint32_t _refilterLayers = 0;
    std::vector<const ColliderRecord*> _refilterColliders;
    float _stepDt = 0.02f;

    std::vector<BodyRecord*> _bodies;
    std::vector<ColliderRecord*> _free;
    std::vector<ColliderRecord*> _slots;
    std::vector<int> _freeSlots;
    std::vector<JointRecord*> _joints;
    bool _depthOrderDirty = false;

    std::vector<BodyRecord*> _moved;
    std::vector<JointRecord*> _broken;

    struct RawContact {
        uint64_t key;
        uint32_t sequence;
        ColliderRecord* a;
        ColliderRecord* b;
        ContactData data;
        bool sleeping;
    };
    std::vector<RawContact> _raw;
    std::vector<PairState> _pairs;
    std::vector<PairState> _previous;
    std::vector<PairState> _exited;
    std::vector<PairEvent> _events;
    std::vector<ContactData> _contacts;
    std::vector<QueryHit> _scratchHits;
    std::vector<ColliderRecord*> _scratchTouching;
};

/// Serial-ordered key of a collider pair.
inline uint64_t PairKey(const ColliderRecord* a, const ColliderRecord* b) {
    uint32_t x = a->serial, y = b->serial;
    if (x > y) std::swap(x, y);
    return (static_cast<uint64_t>(x) << 32) | y;
}

}  // namespace Engine
