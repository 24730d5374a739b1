/*
 * Mirrors the engine's body, collider and joint records into a Bullet dynamics world. A body's
 * solid colliders are merged into one rigid body, while triggers and colliders without a body each
 * get a collision object of their own, listed in _free. Many edits only leave a mark (shapeDirty,
 * the refilter sets, the depth-order flag), and Flush then refilters, rebuilds marked bodies and
 * sorts them, so Bullet's side lags behind the records until it runs. Tags copied from the records
 * carry owner and layer bits to the pair filter and the dispatcher. A shape swap is a bracket:
 * ColliderShapeChanging while the old shape still exists, ColliderShapeChanged once the new one is
 * set.
 */
#include "engine/Physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics/BulletWorldParts.h"
#include "engine/Physics/ColliderShapes.h"
#include "engine/Physics/PhysicMaterial.h"
#include "engine/Physics/PhysicsSolver.h"

namespace Engine {

namespace {

// Collider serials make up the keys of ignored pairs, so a record keeps its serial even when it
// leaves a world and comes back.
uint32_t g_nextColliderSerial = 1;
// Body serials break ties between bodies of equal depth when Flush sorts them, which keeps that
// order repeatable.
uint32_t g_nextBodySerial = 1;

constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
// Compared with a squared length, so the limit is a sideways speed of 0.01 m/s.
constexpr float kSlidingSpeedSq = 1e-4f;

// Falls back to the default material for a null collider or one without a material, so the caller
// gets a usable reference in each case.
const PhysicMaterial& MaterialOf(const ColliderRecord* c) {
    return c != nullptr && c->material != nullptr ? *c->material : PhysicMaterial::Default();
}

// Velocity of the world point p as carried by the object, spin included. Objects that are not
// rigid bodies, such as those made by PlaceFree, count as standing still.
btVector3 PointVelocity(const btCollisionObject* o, const btVector3& p) {
    const btRigidBody* rb = btRigidBody::upcast(o);
    if (rb == nullptr) return btVector3(0, 0, 0);
    return rb->getVelocityInLocalPoint(p - rb->getCenterOfMassPosition());
}

// Every new or refreshed contact point: note which colliders touch (for the reports) and combine
// their materials (per collider, so the children of one compound may differ).
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
    ColliderRecord* c0 = ColliderOf(w0);
    ColliderRecord* c1 = ColliderOf(w1);
    // The slot is an index into _slots, so the touching collider can be found again from the
    // contact point alone; -1 stands for no collider.
    cp.m_partId0 = c0 != nullptr ? c0->slot : -1;
    cp.m_partId1 = c1 != nullptr ? c1->slot : -1;
    const PhysicMaterial& m0 = MaterialOf(c0);
    const PhysicMaterial& m1 = MaterialOf(c1);
    btVector3 rel = PointVelocity(w0->getCollisionObject(), cp.getPositionWorldOnA()) -
                    PointVelocity(w1->getCollisionObject(), cp.getPositionWorldOnB());
    // Taking away the part along the normal leaves the sliding motion. With rel (3, -2, 0) and
    // normal (0, 1, 0) the dot product is -2 and the rest is (3, 0, 0); its squared length 9 is
    // over the limit, so dynamic friction applies.
    btVector3 tangential = rel - cp.m_normalWorldOnB * rel.dot(cp.m_normalWorldOnB);
    bool sliding = tangential.length2() > kSlidingSpeedSq;
    float f0 = sliding ? m0.dynamicFriction : m0.staticFriction;
    float f1 = sliding ? m1.dynamicFriction : m1.staticFriction;
    cp.m_combinedFriction =
        std::max(0.0f, PhysicMaterial::Combine(f0, m0.frictionCombine, f1, m1.frictionCombine));
    // Kept within 0 to 1, as a restitution above 1 would add energy at each bounce.
    cp.m_combinedRestitution =
        std::clamp(PhysicMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine),
                   0.0f, 1.0f);
    return true;
}

// Children of compounds: per-collider layers and ignored pairs.
bool OnChildPair(const btCollisionShape* s0, const btCollisionShape* s1) {
    // The shape's user pointer is the collider record, set in ColliderShapeChanged. It is what
    // lets one child of a compound be told from another.
    const auto* c0 = static_cast<const ColliderRecord*>(s0->getUserPointer());
    const auto* c1 = static_cast<const ColliderRecord*>(s1->getUserPointer());
    // Without both records and a world there is nothing to check against, so the pair is let
    // through.
    if (c0 == nullptr || c1 == nullptr || c0->world == nullptr) return true;
    return c0->world->PairAllowed(c0, c1);
}

// Within 1e-5 units and roughly a thousandth of a radian. The absolute value is needed because q
// and -q are the same rotation but give a dot product of -1.
bool NearlySame(const Pose& a, const Pose& b) {
    return (a.position - b.position).sqrMagnitude() < 1e-10f &&
           std::fabs(Quaternion::Dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

}  // namespace

// ---- records ------------------------------------------------------------------------------------

ColliderRecord::ColliderRecord() : serial(g_nextColliderSerial++) {}
ColliderRecord::~ColliderRecord() = default;
BodyRecord::BodyRecord() : serial(g_nextBodySerial++) {}
BodyRecord::~BodyRecord() = default;
JointRecord::JointRecord() = default;
JointRecord::~JointRecord() = default;

void BodyRecord::ClearForces() {
    force = acceleration = impulse = velocityChange = Vector3::zero();
    torque = angularAcceleration = angularImpulse = angularVelocityChange = Vector3::zero();
    hasPendingForces = false;
}

// Bullet places a body by its centre of mass, hence the step through comLocal. While a kinematic
// target is pending Bullet is given that target instead of the present pose, and so can work out
// the velocity that leads there.
void BodyMotionState::getWorldTransform(btTransform& worldTrans) const {
    const Pose& p = _body->hasKinematicTarget ? _body->kinematicTarget : _body->pose;
    worldTrans = ToBt(p * _body->comLocal);
}

// Goes back from the centre of mass frame to the Transform pose. With comLocal at (0, 1, 0), no
// rotations and Bullet reporting (5, 3, 0), the pose becomes (5, 2, 0).
void BodyMotionState::setWorldTransform(const btTransform& worldTrans) {
    _body->pose = ToEngine(worldTrans) * _body->comLocal.Inverse();
    _body->moved = true;
}

// ---- Bullet plug-ins ----------------------------------------------------------------------------

bool PairFilter::KindsMeet(const ObjectTag& a, const ObjectTag& b) {
    // Colliders of one body do not meet each other. The null test matters: two objects without a
    // body have equal pointers too, yet do not belong together.
    if (a.body != nullptr && a.body == b.body) return false;
    if ((a.body != nullptr && !a.body->detectCollisions) || (b.body != nullptr && !b.body->detectCollisions))
        return false;
    // A trigger pair needs a body on at least one side, of either kind; a trigger without a body
    // resting on static geometry gives no pair.
    if (a.isTrigger || b.isTrigger) return a.body != nullptr || b.body != nullptr;
    // Solid pairs need at least one dynamic body, so kinematic against kinematic or static is
    // dropped here.
    bool dynamicA = a.body != nullptr && !a.body->isKinematic;
    bool dynamicB = b.body != nullptr && !b.body->isKinematic;
    return dynamicA || dynamicB;
}

// Decides from the tags alone, before any shapes are looked at. The bits of a body with several
// solids are unions, so passing here can mean that only some of its children may touch; those are
// sorted out by OnChildPair.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectTag* a = TagOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectTag* b = TagOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (a == nullptr || b == nullptr) return false;
    // One direction is enough because SetLayersCollide writes the layer matrix symmetrically.
    if ((a->maskBits & b->layerBits) == 0) return false;
    if (!KindsMeet(*a, *b)) return false;
    // With a single collider on both sides the exact answer is known now. Otherwise single is null
    // and the decision is left to the test per child.
    if (a->single != nullptr && b->single != nullptr) return _world->PairAllowed(a->single, b->single);
    return true;
}

bool PhysicsDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    const ObjectTag* t0 = TagOf(body0);
    const ObjectTag* t1 = TagOf(body1);
    // Exactly one of the two is a trigger. If NoteIfContained returns true, the pair is already
    // dealt with and the narrow phase is skipped. This stands before the activity test below, so
    // it also runs for pairs in which both objects are asleep.
    if (t0 != nullptr && t1 != nullptr && t0->isTrigger != t1->isTrigger) {
        const ObjectTag* trigger = t0->isTrigger ? t0 : t1;
        if (trigger->single != nullptr && trigger->single->world != nullptr &&
            trigger->single->world->NoteIfContained(t0->isTrigger ? body0 : body1,
                                                    t0->isTrigger ? body1 : body0))
            return false;
    }
    // Two inactive objects cannot have moved against each other in the step, so they get no narrow
    // phase work.
    if (!body0->isActive() && !body1->isActive()) return false;
    return body0->checkCollideWith(body1) && body1->checkCollideWith(body0);
}

// ---- the dynamics world ----------------------------------------------------------------------------

PhysicsDynamicsWorld::PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                           btConstraintSolver* solver, btCollisionConfiguration* config,
                                           const std::vector<BodyRecord*>& bodies)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), _bodies(bodies) {
    // Bullet's own island manager makes way for ours, which this world owns.
    m_islandManager->~btSimulationIslandManager();
    // Bullet builds the manager by placement new in its own aligned memory, so it is destroyed and
    // freed in two steps; a plain delete would not match that allocation.
    btAlignedFree(m_islandManager);
    m_islandManager = &_islands;
    // _islands is a member of this class. With the flag left on, Bullet's destructor would try to
    // destroy and free it as well.
    m_ownsIslandManager = false;
}

// Like the other add and remove overrides below, this passes the call on and then invalidates the
// island manager, since the set of objects it works on has changed. A new way of adding or
// removing objects needs the same second step.
void PhysicsDynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    _islands.Invalidate();
}

void PhysicsDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    _islands.Invalidate();
}

void PhysicsDynamicsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    _islands.Invalidate();
}

void PhysicsDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    _islands.Invalidate();
}

void PhysicsDynamicsWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    _islands.Invalidate();
}

void PhysicsDynamicsWorld::saveKinematicState(btScalar timeStep) {
    // A body turning kinematic is taken out and added again, so every kinematic body is among the
    // moving ones.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

// Refreshes boxes for the active non-static bodies and the active trigger objects of bodies
// instead of walking all objects. Whatever is left out, statics above all, must have its box
// refreshed when it is moved, as UpdateFreeTransform does.
void PhysicsDynamicsWorld::updateAabbs() {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    _awake.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (m_nonStaticRigidBodies[i]->isActive()) _awake.push_back(m_nonStaticRigidBodies[i]);
    }
    // Triggers are plain collision objects and so are missing from Bullet's list of rigid bodies;
    // they are gathered through the body records.
    for (const BodyRecord* b : _bodies) {
        for (const ColliderRecord* c : b->triggers) {
            if (c->objectInWorld && c->object->isActive()) _awake.push_back(c->object.get());
        }
    }
    // Sorted by world index, the boxes are updated in the order a walk over all objects would
    // take, whichever list they were gathered from.
    std::sort(_awake.begin(), _awake.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (btCollisionObject* o : _awake) updateSingleAabb(o);
}

// ---- world --------------------------------------------------------------------------------------

BulletWorld::BulletWorld() {
    // Bullet's pools are written through when made (4,096 each by default, some 4 MB per world,
    // made at every level load); a level keeps far fewer contacts than these at once, and past
    // them Bullet takes memory from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    _config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    _dispatcher = std::make_unique<PhysicsDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<PhysicsSolver>();
    _world = std::make_unique<PhysicsDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                    _config.get(), _bodies);
    _filter = std::make_unique<PairFilter>(this);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Statics are moved by hand (and their boxes refreshed then); only active objects each step.
    _world->setForceUpdateAllAabbs(false);
    // These hooks are globals in Bullet, shared by all worlds in the process; OnChildPair
    // therefore finds its world through the collider record.
    gContactAddedCallback = OnContactAdded;
    gCompoundChildShapePairCallback = OnChildPair;
    gCompoundCompoundChildShapePairCallback = OnChildPair;
    ResetSettings();
    // The step's contact lists keep their size; room for a busy level up front, so the step where
    // a pickup adds its pairs allocates nothing.
    constexpr size_t kContactRoom = 256;
    _contained.reserve(kContactRoom);
    _raw.reserve(kContactRoom);
    _pairs.reserve(kContactRoom);
    _previous.reserve(kContactRoom);
    _exited.reserve(kContactRoom);
    _events.reserve(kContactRoom);
    _contacts.reserve(kContactRoom);
}

BulletWorld::~BulletWorld() {
    // Records may outlive the world (process exit): leave them without Bullet links.
    for (JointRecord* j : _joints) {
        // Constraints go before the bodies, since they hold references to the rigid bodies they
        // join.
        if (j->constraint) _world->removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->listIndex = -1;
    }
    for (BodyRecord* b : _bodies) {
        if (b->inWorld) _world->removeRigidBody(b->body.get());
        b->inWorld = false;
        b->world = nullptr;
        b->listIndex = -1;
    }
    // Takes the objects out directly rather than through UnplaceFree, which would change _free
    // while it is being walked.
    for (ColliderRecord* c : _free) {
        if (c->objectInWorld) _world->removeCollisionObject(c->object.get());
        c->objectInWorld = false;
        c->staticIndex = -1;
    }
    // _slots also covers the solid colliders inside bodies, which _free does not list. Empty
    // entries are slots given back by RemoveCollider.
    for (ColliderRecord* c : _slots) {
        if (c == nullptr) continue;
        c->world = nullptr;
        c->inWorld = false;
        c->slot = -1;
    }
    if (gContactAddedCallback == OnContactAdded) gContactAddedCallback = nullptr;
}

void BulletWorld::SetGravity(Vector3 g) {
    _gravity = g;
    _world->setGravity(ToBt(g));
    // Bullet only updates awake bodies; sleeping ones must not wake up with the old value.
    for (BodyRecord* b : _bodies) {
        if (b->body) b->body->setGravity(b->useGravity ? ToBt(g) : btVector3(0, 0, 0));
    }
}

void BulletWorld::SetLayersCollide(int a, int b, bool collide) {
    // Wraps the layer into 0 to 31, so 33 means layer 1 and the shifts below stay in range.
    a &= 31;
    b &= 31;
    uint32_t before = _layerMatrix[static_cast<size_t>(a)];
    if (collide) {
        _layerMatrix[static_cast<size_t>(a)] |= 1u << b;
        _layerMatrix[static_cast<size_t>(b)] |= 1u << a;
    } else {
        _layerMatrix[static_cast<size_t>(a)] &= ~(1u << b);
        _layerMatrix[static_cast<size_t>(b)] &= ~(1u << a);
    }
    // Both rows change together, so comparing row a is enough to see whether anything changed.
    // Existing pairs keep the old rule until Flush refilters the two layers.
    if (before != _layerMatrix[static_cast<size_t>(a)]) _refilterLayers |= (1u << a) | (1u << b);
}

void BulletWorld::SetIgnoreCollision(const ColliderRecord* a, const ColliderRecord* b, bool ignore) {
    if (a == nullptr || b == nullptr || a == b) return;
    uint64_t key = PairKey(a, b);
    // _ignored is kept sorted for the binary search in IsIgnored; lower_bound gives both the
    // answer and the place at which a new key keeps the order.
    auto it = std::lower_bound(_ignored.begin(), _ignored.end(), key);
    bool present = it != _ignored.end() && *it == key;
    // Asking for what already holds must not queue a refilter, which takes objects out of Bullet
    // and puts them back.
    if (ignore == present) return;
    if (ignore) {
        _ignored.insert(it, key);
    } else {
        _ignored.erase(it);
    }
    // Bare pointers, held until the next Flush; RemoveCollider takes a leaving collider out of
    // this list.
    _refilterColliders.push_back(a);
    _refilterColliders.push_back(b);
}

bool BulletWorld::IsIgnored(const ColliderRecord* a, const ColliderRecord* b) const {
    if (_ignored.empty()) return false;
    return std::binary_search(_ignored.begin(), _ignored.end(), PairKey(a, b));
}

// The exact rule for two single colliders, used by the broadphase filter as well as for compound
// children, so that both ways agree.
bool BulletWorld::PairAllowed(const ColliderRecord* a, const ColliderRecord* b) const {
    if (a->body != nullptr && a->body == b->body) return false;
    if (!LayersCollide(a->layer, b->layer)) return false;
    return !IsIgnored(a, b);
}

void BulletWorld::ResetSettings() {
    SetGravity({0.0f, -9.81f, 0.0f});
    // All bits set in each row: every layer collides with every other and with itself.
    _layerMatrix.fill(0xffffffffu);
    _ignored.clear();
    contactOffset = 0.01f;
    bounceThreshold = 2.0f;
    // Marks all layers, so the next Flush files again each placed object that has a layer bit.
    _refilterLayers = 0xffffffffu;
}

// ---- colliders ----------------------------------------------------------------------------------

void BulletWorld::AddCollider(ColliderRecord* c, BodyRecord* body, const Pose& transformPose, Vector3 scale) {
    if (c->inWorld) return;
    c->world = this;
    c->transformPose = transformPose;
    c->transformScale = scale;
    // Freed slots are used again first, which keeps _slots from growing with each collider that
    // comes and goes.
    if (!_freeSlots.empty()) {
        c->slot = _freeSlots.back();
        _freeSlots.pop_back();
        _slots[static_cast<size_t>(c->slot)] = c;
    } else {
        c->slot = static_cast<int>(_slots.size());
        _slots.push_back(c);
    }
    // Must be set before AttachCollider, which stops halfway for a collider that is not in the
    // world. The body is cleared first so that nothing is detached from an earlier one.
    c->inWorld = true;
    c->body = nullptr;
    AttachCollider(c, body);
}

void BulletWorld::RemoveCollider(ColliderRecord* c, std::vector<PairState>* exits) {
    if (!c->inWorld) return;
    // Done first, while the collider still has its slot and its body.
    DropPairsOf(c, exits);
    std::erase(_refilterColliders, c);
    // Out of the world before it leaves its body: a collider on its way out is not placed in
    // Bullet as a free one only to be taken out again.
    c->inWorld = false;
    AttachCollider(c, nullptr);
    UnplaceFree(c);
    // Forget ignored pairs of this collider.
    std::erase_if(_ignored, [s = c->serial](uint64_t k) {
        // A key holds one serial in the upper 32 bits and one in the lower: serial 7 matches
        // 0x0000000700000003 through its upper half. Without this a record added again later would
        // still ignore its old partners.
        return static_cast<uint32_t>(k >> 32) == s || static_cast<uint32_t>(k) == s;
    });
    _slots[static_cast<size_t>(c->slot)] = nullptr;
    _freeSlots.push_back(c->slot);
    c->slot = -1;
}

// Moves a collider from its present body, if it has one, to the given one; null makes it free.
// Triggers and free colliders enter Bullet at once, while a solid only marks its body and appears
// when Flush rebuilds it. Passing the same body files the collider anew.
void BulletWorld::AttachCollider(ColliderRecord* c, BodyRecord* body) {
    if (BodyRecord* old = c->body) {
        std::erase(old->triggers, c);
        // The old body's shape may hold this collider's: out of Bullet until it is rebuilt.
        if (std::erase(old->solids, c) > 0) RemoveBodyFromWorld(old);
        old->shapeDirty = true;
    }
    UnplaceFree(c);
    c->body = body;
    // No longer a child of a compound; RebuildBody hands out a new index if one is needed.
    c->compoundIndex = -1;
    if (!c->inWorld) return;
    if (body != nullptr) {
        // The collider's pose as seen from the body: with an unrotated body at (2, 0, 0) and a
        // collider at (5, 0, 0) this is (3, 0, 0).
        c->localToBody = body->pose.Inverse() * c->transformPose;
        if (c->isTrigger) {
            body->triggers.push_back(c);
            PlaceFree(c);
        } else {
            body->solids.push_back(c);
            body->shapeDirty = true;
        }
    } else {
        PlaceFree(c);
    }
}

// Call before the old shape is destroyed. A solid takes its whole body out of Bullet, as the
// body's shape is either this very shape or a compound pointing to it.
void BulletWorld::ColliderShapeChanging(ColliderRecord* c) {
    if (!c->inWorld) return;
    // Nothing in Bullet may point at the old shape once it goes.
    UnplaceFree(c);
    if (c->body != nullptr && !c->isTrigger) {
        RemoveBodyFromWorld(c->body);
        c->body->shapeDirty = true;
    }
}

void BulletWorld::ColliderShapeChanged(ColliderRecord* c) {
    if (!c->inWorld) return;
    if (c->shape) c->shape->setUserPointer(c);
    // A solid is not placed here; ColliderShapeChanging has marked its body, and the rebuild picks
    // up the new shape.
    if (c->body == nullptr || c->isTrigger) PlaceFree(c);
}

// True only for a collider with a collision object of its own. A solid in a body also shapes that
// body's mass split, centre and inertia, which take a full rebuild.
bool BulletWorld::CanResizeInPlace(const ColliderRecord* c) const {
    return c->inWorld && c->objectInWorld && (c->body == nullptr || c->isTrigger);
}

void BulletWorld::ColliderResized(ColliderRecord* c) {
    UpdateFreeTransform(c);
}

void BulletWorld::ColliderFilterChanged(ColliderRecord* c) {
    if (!c->inWorld) return;
    // Detaching and attaching again re-files the collider (trigger list or compound) and makes
    // Bullet find its pairs anew.
    AttachCollider(c, c->body);
    if (c->body != nullptr) c->body->shapeDirty = true;
}

void BulletWorld::SetColliderPose(ColliderRecord* c, const Pose& transformPose) {
    c->transformPose = transformPose;
    if (!c->inWorld) return;
    if (c->body != nullptr) {
        Pose local = c->body->pose.Inverse() * transformPose;
        // When body and collider move together the relative pose stays the same, so ordinary
        // motion ends here and does not cause a rebuild.
        if (NearlySame(local, c->localToBody)) return;
        c->localToBody = local;
        if (c->isTrigger) {
            UpdateFreeTransform(c);
        } else {
            c->body->shapeDirty = true;
        }
        return;
    }
    UpdateFreeTransform(c);
}

// Chains body, collider and shape offsets. For an attached collider the body's pose counts, not
// transformPose, so the result follows the simulation.
Pose BulletWorld::ColliderShapePose(const ColliderRecord* c) const {
    if (c->body != nullptr) return c->body->pose * c->localToBody * c->shapeLocal;
    return c->transformPose * c->shapeLocal;
}

void BulletWorld::ColliderAabb(const ColliderRecord* c, Vector3& min, Vector3& max) const {
    if (!c->shape) {
        // Without a shape the box shrinks to the collider's position.
        min = max = c->transformPose.position;
        return;
    }
    btVector3 mn, mx;
    c->shape->getAabb(ToBt(ColliderShapePose(c)), mn, mx);
    min = ToEngine(mn);
    max = ToEngine(mx);
}

// Gives a trigger or a collider without a body its own object in Bullet. Does nothing if it is
// already placed or has no shape yet. As long as objectInWorld is set, the collider is in _free
// and staticIndex is its position there.
void BulletWorld::PlaceFree(ColliderRecord* c) {
    if (c->objectInWorld || !c->shape) return;
    if (!c->object) c->object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c->object.get();
    o->setCollisionShape(c->shape.get());
    // This flag is what makes Bullet call OnContactAdded for contacts of the object.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body moves along with it and so is kinematic; anything else here stays put
    // until it is moved by hand.
    flags |=
        c->body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    c->tag.body = c->body;
    c->tag.single = c;
    c->tag.layerBits = 1u << (c->layer & 31);
    c->tag.maskBits = _layerMatrix[static_cast<size_t>(c->layer & 31)];
    c->tag.isTrigger = c->isTrigger;
    o->setUserPointer(&c->tag);
    Pose p = ColliderShapePose(c);
    o->setWorldTransform(ToBt(p));
    o->setInterpolationWorldTransform(ToBt(p));
    // A trigger takes over whether its body is awake at this moment; a collider without a body
    // starts asleep, which keeps it out of the box updates of each step.
    bool active = c->body != nullptr && c->body->body && c->body->body->isActive();
    o->forceActivationState(active ? ACTIVE_TAG : ISLAND_SLEEPING);
    // The wide group and mask do not decide anything: the overlap filter callback takes the place
    // of Bullet's own group test and reads the tag instead.
    _world->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c->objectInWorld = true;
    c->staticIndex = static_cast<int>(_free.size());
    _free.push_back(c);
}

void BulletWorld::UnplaceFree(ColliderRecord* c) {
    if (!c->objectInWorld) return;
    _world->removeCollisionObject(c->object.get());
    c->objectInWorld = false;
    SwapRemove(_free, c, c->staticIndex);
}

void BulletWorld::UpdateFreeTransform(ColliderRecord* c) {
    if (!c->objectInWorld) return;
    btTransform t = ToBt(ColliderShapePose(c));
    btCollisionObject* o = c->object.get();
    o->setWorldTransform(t);
    o->setInterpolationWorldTransform(t);
    // Objects that sleep are passed over in the step's box update, so without this line the
    // broadphase would go on using the old place.
    _world->updateSingleAabb(o);
}

// ---- bodies -------------------------------------------------------------------------------------

void BulletWorld::AddBody(BodyRecord* b, const Pose& pose) {
    if (b->listIndex >= 0) return;
    b->world = this;
    b->pose = b->previousPose = b->writtenPose = pose;
    b->listIndex = static_cast<int>(_bodies.size());
    _bodies.push_back(b);
    // No rigid body is made here; the mark lets the next Flush build and add it.
    b->shapeDirty = true;
    _depthOrderDirty = true;
}

void BulletWorld::RemoveBody(BodyRecord* b) {
    if (b->listIndex < 0) return;
    // The constraints hold references to the rigid body that is destroyed below, so they have to
    // go first.
    for (JointRecord* j : _joints) {
        if (j->bodyA == b || j->bodyB == b) DestroyConstraint(j);
    }
    RemoveBodyFromWorld(b);
    if (b->body) {
        // A body that comes back later starts with the velocities it left with.
        b->storedVelocity = ToEngine(b->body->getLinearVelocity());
        b->storedAngularVelocity = ToEngine(b->body->getAngularVelocity());
        // The rigid body points at the compound, so it is released before it.
        b->body.reset();
        b->compound.reset();
    }
    b->shapeDirty = true;
    SwapRemove(_bodies, b, b->listIndex);
    // _moved holds plain pointers, and the record may be gone by the time that list is read again.
    std::erase(_moved, b);
    _depthOrderDirty = true;
    b->world = nullptr;
}

void BulletWorld::AddBodyToWorld(BodyRecord* b) {
    if (b->inWorld || !b->body || b->parked()) return;
    _world->addRigidBody(b->body.get());
    // Bullet resets gravity of added bodies to the world's.
    b->body->setGravity(b->useGravity ? ToBt(_gravity) : btVector3(0, 0, 0));
    b->inWorld = true;
}

void BulletWorld::RemoveBodyFromWorld(BodyRecord* b) {
    if (!b->inWorld) return;
    _world->removeRigidBody(b->body.get());
    b->inWorld = false;
}

void BulletWorld::RefreshBodyTag(BodyRecord* b) {
    // Unions over the solids: with layers 0 and 3 the bits are 1 | 8 = 9 and the mask joins both
    // rows. A body without solids ends with 0 for both and is refused by the pair filter.
    uint32_t bits = 0, mask = 0;
    for (ColliderRecord* c : b->solids) {
        bits |= 1u << (c->layer & 31);
        mask |= _layerMatrix[static_cast<size_t>(c->layer & 31)];
    }
    b->tag.body = b;
    // Set only when the rigid body uses its one collider's shape directly. A compound, even with
    // one child, leaves it null and is filtered per child, so b->compound must be up to date
    // before this runs.
    b->tag.single = b->solids.size() == 1 && b->compound == nullptr ? b->solids[0] : nullptr;
    b->tag.layerBits = bits;
    b->tag.maskBits = mask;
    b->tag.isTrigger = false;
}

void BulletWorld::TeleportBody(BodyRecord* b, const Pose& pose, bool writeBack) {
    // The previous pose moves too, so the jump does not look like travel between two steps.
    b->pose = b->previousPose = pose;
    b->hasKinematicTarget = false;
    // Once a write-back has been asked for, a later teleport without one must not cancel it.
    b->teleported = b->teleported || writeBack;
    if (!b->body) return;
    // The given pose is the Transform's, while Bullet wants the centre of mass.
    btTransform t = ToBt(pose * b->comLocal);
    b->body->setWorldTransform(t);
    b->body->setInterpolationWorldTransform(t);
    if (b->inWorld) {
        b->body->activate(true);
        _world->updateSingleAabb(b->body.get());
    }
    for (ColliderRecord* c : b->triggers) UpdateFreeTransform(c);
}

void BulletWorld::BodySettingsChanged(BodyRecord* b) {
    if (!b->body) return;
    bool wasIn = b->inWorld;
    // Bullet sorts bodies into static and moving when they are added, so a change of mass or kind
    // needs the body out and in again.
    RemoveBodyFromWorld(b);
    btRigidBody* rb = b->body.get();
    rb->setFlags(b->useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(b->useGravity ? ToBt(_gravity) : btVector3(0, 0, 0));
    rb->setDamping(0.0f, 0.0f);
    rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // NaN and infinity become 1. Zero is raised to 1e-7, because Bullet takes zero mass to mean
    // immovable.
    float mass = std::clamp(std::isfinite(b->mass) ? b->mass : 1.0f, 1e-7f, 1e9f);
    if (b->isKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb->setMassProps(0.0f, btVector3(0, 0, 0));
        // A kinematic body is kept from falling asleep, as saveKinematicState passes over sleeping
        // bodies.
        rb->forceActivationState(DISABLE_DEACTIVATION);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb->setMassProps(mass, ToBt(b->principalInertia));
        // activate alone cannot undo DISABLE_DEACTIVATION, so a body that was kinematic would
        // otherwise never be allowed to sleep again.
        if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
        rb->activate(true);
    }
    rb->setCollisionFlags(flags);
    // Each factor multiplies the motion along or about one world axis: 0 holds it, 1 leaves it
    // free.
    auto freeze = [&](RigidbodyConstraints f) { return HasFlag(b->constraints, f) ? 0.0f : 1.0f; };
    rb->setLinearFactor(btVector3(freeze(RigidbodyConstraints::FreezePositionX),
                                  freeze(RigidbodyConstraints::FreezePositionY),
                                  freeze(RigidbodyConstraints::FreezePositionZ)));
    rb->setAngularFactor(btVector3(freeze(RigidbodyConstraints::FreezeRotationX),
                                   freeze(RigidbodyConstraints::FreezeRotationY),
                                   freeze(RigidbodyConstraints::FreezeRotationZ)));
    rb->updateInertiaTensor();
    UpdateCcd(b);
    RefreshBodyTag(b);
    rb->setUserPointer(&b->tag);
    // Placing the triggers again brings their tags and sleep state in line with the body.
    for (ColliderRecord* c : b->triggers) {
        UnplaceFree(c);
        PlaceFree(c);
    }
    // RebuildBody takes the body out before it calls this, so wasIn is false then; the list index
    // still shows that the body belongs to the world.
    if (wasIn || b->listIndex >= 0) AddBodyToWorld(b);
}

void BulletWorld::UpdateCcd(BodyRecord* b) {
    btRigidBody* rb = b->body.get();
    // A motion threshold of zero switches Bullet's continuous test off.
    if (b->collisionDetectionMode == CollisionDetectionMode::Discrete || b->isKinematic) {
        rb->setCcdMotionThreshold(0.0f);
        rb->setCcdSweptSphereRadius(0.0f);
        return;
    }
    btVector3 mn, mx;
    rb->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 size = mx - mn;
    // Half-thin bodies set the pace: for a box of 2 by 0.4 by 1 the smallest side is 0.4, the
    // threshold 0.1 and the sphere radius 0.16, which stays inside the half thickness of 0.2. The
    // lower limit keeps a flat shape from giving zero, which would turn the test off.
    float smallest = std::max(1e-3f, std::min({size.x(), size.y(), size.z()}));
    rb->setCcdMotionThreshold(0.25f * smallest);
    rb->setCcdSweptSphereRadius(0.4f * smallest);
}

void BulletWorld::Flush() {
    if (_refilterLayers != 0 || !_refilterColliders.empty()) Refilter();
    for (BodyRecord* b : _bodies) {
        if (b->shapeDirty) RebuildBody(b);
    }
    if (_depthOrderDirty) {
        std::sort(_bodies.begin(), _bodies.end(), [](const BodyRecord* x, const BodyRecord* y) {
            return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
        });
        // Sorting moved the records, and RemoveBody relies on listIndex being the true position.
        for (size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->listIndex = static_cast<int>(i);
        _depthOrderDirty = false;
    }
}

void BulletWorld::Refilter() {
    // Re-adding an object drops the pairs the filter now refuses and finds those it now allows.
    // Only objects on the changed layers, or holding a collider whose ignore list changed.
    uint32_t layers = _refilterLayers;
    auto named = [this](const ColliderRecord* c) {
        return std::find(_refilterColliders.begin(), _refilterColliders.end(), c) != _refilterColliders.end();
    };
    for (BodyRecord* b : _bodies) {
        if (!b->inWorld) continue;
        bool hit = (b->tag.layerBits & layers) != 0;
        // Only solids need looking at; triggers have objects of their own and are handled through
        // _free below.
        for (size_t i = 0; !hit && i < b->solids.size(); ++i) hit = named(b->solids[i]);
        if (!hit) continue;
        RemoveBodyFromWorld(b);
        RefreshBodyTag(b);
        AddBodyToWorld(b);
    }
    // The hits are collected first, since UnplaceFree and PlaceFree change _free and would upset a
    // loop over it.
    _scratchTouching.clear();
    for (ColliderRecord* c : _free)
        if ((c->tag.layerBits & layers) != 0 || named(c)) _scratchTouching.push_back(c);
    for (ColliderRecord* c : _scratchTouching) {
        UnplaceFree(c);
        PlaceFree(c);
    }
    _scratchTouching.clear();
    _refilterLayers = 0;
    _refilterColliders.clear();
}

namespace {

// Inertia tensor of a shape of the given mass, turned into the parent frame and moved to point
// com (parallel axes).
btMatrix3x3 ChildInertia(const btCollisionShape* shape, float mass, const btTransform& childInParent,
                         const btVector3& com) {
    btVector3 local(0, 0, 0);
    // Concave shapes and shares without mass add no inertia of their own.
    if (!shape->isConcave() && mass > 0.0f) shape->calculateLocalInertia(mass, local);
    btMatrix3x3 r = childInParent.getBasis();
    btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
    // R * D * R^T turns the moments from the child's axes into the parent's.
    btMatrix3x3 tensor = r * diag * r.transpose();
    btVector3 d = childInParent.getOrigin() - com;
    float d2 = d.length2();
    // Inertia of a unit mass at offset d. For d = (3, 0, 0) the diagonal is (0, 9, 9), so a mass
    // of 2 adds 18 to the moments about y and z and nothing about x.
    btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), d2 - d.y() * d.y(),
                      -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
    btMatrix3x3 out;
    for (int i = 0; i < 3; ++i) out[i] = tensor[i] + shift[i] * mass;
    return out;
}

}  // namespace

// Works out mass split, centre of mass and inertia, then chooses the shape and makes or updates
// the rigid body. The centre must be known before the shape is built, because child poses are
// stored relative to it, and the settings go last, because they read the finished shape and
// inertia.
void BulletWorld::RebuildBody(BodyRecord* b) {
    b->shapeDirty = false;
    RemoveBodyFromWorld(b);
    float mass = std::clamp(std::isfinite(b->mass) ? b->mass : 1.0f, 1e-7f, 1e9f);
    size_t n = b->solids.size();

    // Child poses relative to the Transform pose.
    std::vector<btTransform> childPose(n);
    std::vector<float> childMass(n, 0.0f);
    float totalVolume = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        childPose[i] = ToBt(b->solids[i]->localToBody * b->solids[i]->shapeLocal);
        // Holds volumes for now; the next loop turns them into masses. Concave shapes count as
        // zero.
        childMass[i] = b->solids[i]->shape->isConcave() ? 0.0f : ColliderShapes::Volume(*b->solids[i]);
        totalVolume += childMass[i];
    }
    for (size_t i = 0; i < n; ++i) {
        bool solid = !b->solids[i]->shape->isConcave();
        // Split by volume: a mass of 6 over volumes 1 and 2 gives 2 and 4. If no volume is known,
        // each convex shape gets mass / n, where n counts the concave ones too.
        childMass[i] = totalVolume > 0.0f ? mass * childMass[i] / totalVolume
                                          : (solid ? mass / static_cast<float>(n) : 0.0f);
    }

    btVector3 com(0, 0, 0);
    float massSum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        com += childPose[i].getOrigin() * childMass[i];
        massSum += childMass[i];
    }
    // With no mass to weigh by, the centre stays at the Transform's origin.
    if (massSum > 0.0f) com /= massSum;
    if (!b->autoCenterOfMass) com = ToBt(b->centerOfMass);

    btQuaternion principalRotation = btQuaternion::getIdentity();
    btVector3 principal(1, 1, 1);
    if (b->autoInertia) {
        if (massSum > 0.0f) {
            btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
            for (size_t i = 0; i < n; ++i) {
                btMatrix3x3 t = ChildInertia(b->solids[i]->shape.get(), childMass[i], childPose[i], com);
                for (int r = 0; r < 3; ++r) tensor[r] += t[r];
            }
            btMatrix3x3 rot;
            // Bullet keeps inertia as three moments only. Afterwards the diagonal holds those
            // moments and rot the axes they belong to, which become the rotation of the centre of
            // mass frame.
            tensor.diagonalize(rot, 1e-5f, 20);
            principal.setValue(tensor[0][0], tensor[1][1], tensor[2][2]);
            rot.getRotation(principalRotation);
        }
        // Guard against flat or degenerate shapes: Bullet needs positive moments.
        float floor = std::max(1e-6f, 1e-4f * std::max({principal.x(), principal.y(), principal.z()}));
        // Moments of 10, 10 and 0 give a floor of 0.001, which replaces the zero.
        principal.setValue(std::max(principal.x(), floor), std::max(principal.y(), floor),
                           std::max(principal.z(), floor));
    } else {
        principal = ToBt(b->inertiaTensor);
        principalRotation = ToBt(b->inertiaTensorRotation);
    }
    b->comLocal = {ToEngine(com), ToEngine(principalRotation).normalized()};
    b->principalInertia = ToEngine(principal);

    // Shape: one child sitting exactly on the com frame needs no compound.
    btTransform comInv = ToBt(b->comLocal).inverse();
    btCollisionShape* shape = nullptr;
    // The existing rigid body may point at this compound until setCollisionShape below, so it has
    // to be out of the world by now.
    b->compound.reset();
    if (n == 0) {
        if (!b->emptyShape) b->emptyShape = std::make_unique<btEmptyShape>();
        shape = b->emptyShape.get();
    } else if (n == 1 && NearlySame(ToEngine(comInv * childPose[0]), Pose{})) {
        shape = b->solids[0]->shape.get();
        b->solids[0]->compoundIndex = -1;
    } else {
        // More than eight children switch on the compound's own box tree; fewer are simply walked
        // through.
        b->compound = std::make_unique<btCompoundShape>(n > 8, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) {
            // Children are stored relative to the centre of mass: with the centre at (1, 0, 0) and
            // a child at (3, 0, 0), both unrotated, the child goes in at (2, 0, 0).
            b->compound->addChildShape(comInv * childPose[i], b->solids[i]->shape.get());
            b->solids[i]->compoundIndex = static_cast<int>(i);
        }
        shape = b->compound.get();
    }

    btTransform start = ToBt(b->pose * b->comLocal);
    if (!b->body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, &b->motionState, shape, principal);
        b->body = std::make_unique<btRigidBody>(info);
        // Only a newly made rigid body takes the stored velocities; an existing one keeps those it
        // has in Bullet.
        b->body->setLinearVelocity(ToBt(b->storedVelocity));
        b->body->setAngularVelocity(ToBt(b->storedAngularVelocity));
    } else {
        b->body->setCollisionShape(shape);
    }
    // The centre of mass may have shifted within the body, so Bullet's transform is derived again
    // to leave the Transform pose where it was.
    b->body->setWorldTransform(start);
    b->body->setInterpolationWorldTransform(start);
    b->inWorld = false;
    BodySettingsChanged(b);  // mass, flags, factors, ccd, tag; adds to the world

    for (ColliderRecord* c : b->triggers) UpdateFreeTransform(c);
    for (JointRecord* j : _joints) {
        // Bullet measures joint frames from the centre of mass, which may have moved, and the
        // rigid body itself may be new. Broken joints stay broken.
        if ((j->bodyA == b || j->bodyB == b) && !j->broken) CreateConstraint(j);
    }
}

}  // namespace Engine
