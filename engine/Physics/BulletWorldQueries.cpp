// Ray, sphere and overlap queries of the Bullet world. Each collider is reported once, with its
// nearest hit; layer masks and triggers are filtered per collider (children of one body may sit
// on different layers).

#include <algorithm>
#include <cmath>

#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/BulletWorldParts.h"

namespace Engine {

namespace {

// Answers ray, swept-sphere and overlap queries by handing Bullet a callback that filters objects,
// turns raw results into colliders and keeps the wanted hits. Filtering runs in two stages: a
// cheap test on the whole object before its shape is tested, then an exact one on the collider
// that was struck. Rays and sweeps are first cut to the broadphase bounds, and hit fractions are
// scaled by the cut length to give distances. Sphere casts run an overlap query at the start
// position first, since colliders touched there need separate treatment. Apart from
// RaycastOnStack, the public queries flush dirty bodies before they read the world.
bool ColliderPasses(const ColliderRecord* c, const QueryFilter& f) {
    return c != nullptr && ((f.layerMask >> (c->layer & 31)) & 1u) != 0 && (f.hitTriggers || !c->isTrigger);
}

// Coarse test: one layer bit shared with the mask lets the whole object through, even if the child
// that gets hit is on another layer. The callbacks must therefore still run ColliderPasses on the
// collider found.
bool ObjectMayPass(const btCollisionObject* o, const QueryFilter& f) {
    const ObjectTag* t = TagOf(o);
    if (t == nullptr) return false;
    if (t->isTrigger && !f.hitTriggers) return false;
    return (t->layerBits & f.layerMask) != 0;
}

// Maps a Bullet result back to a collider. A tag with a single collider answers directly;
// otherwise the body's solids are searched with the help of the shape info. Returns null for an
// untagged object or a body without solids, which ColliderPasses then rejects.
ColliderRecord* HitCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    const ObjectTag* t = TagOf(o);
    if (t == nullptr) return nullptr;
    if (t->single != nullptr) return t->single;
    BodyRecord* b = t->body;
    if (b == nullptr || b->solids.empty()) return nullptr;
    if (b->compound && info != nullptr) {
        if (info->m_shapePart < 0) {
            // For a convex child of a compound, Bullet reports shape part -1 and puts the child
            // index in the triangle field. This relies on solids having the same order as the
            // compound's children: index 2 means solids[2].
            size_t index = static_cast<size_t>(info->m_triangleIndex);
            if (info->m_triangleIndex >= 0 && index < b->solids.size()) return b->solids[index];
        } else {
            // A concave child reports its triangle; bodies rarely hold more than one such child.
            for (ColliderRecord* c : b->solids)
                if (c->shape->isConcave()) return c;
        }
    }
    return b->solids.front();
}

// Holds the list to one entry per collider. If a collider is stored at distance 5, a new hit at 3
// replaces it and one at 7 is dropped; on a tie the first stays. The search is linear in the
// number of hits.
void KeepNearest(std::vector<QueryHit>& hits, const QueryHit& h) {
    for (QueryHit& existing : hits) {
        if (existing.collider == h.collider) {
            if (h.distance < existing.distance) existing = h;
            return;
        }
    }
    hits.push_back(h);
}

// Collects ray results in one of two modes: with hits null it tracks the single nearest in best,
// otherwise it gathers each collider's nearest hit in that list. The filter is held by reference
// and must outlive the callback.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const QueryFilter& f, const btVector3& from, const btVector3& to, float length,
                std::vector<QueryHit>* all)
        : filter(f), rayFrom(from), rayTo(to), rayLength(length), hits(all) {
        // A back face that is hit keeps its own normal (facing away from the ray), so callers can
        // tell which side of a surface they are on.
        m_flags |= f.hitBackfaces ? btTriangleRaycastCallback::kF_KeepUnflippedNormal
                                  : btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // Replaces Bullet's own group and mask test, so the object's tag alone decides whether its
    // shape is tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the unchanged fraction discards this result without shortening the ray, so
        // colliders behind a filtered one can still be found.
        if (!ColliderPasses(c, filter)) return m_closestHitFraction;
        // A ray that starts inside a convex shape does not hit it.
        if (r.m_hitFraction <= 0.0f && !c->shape->isConcave()) return m_closestHitFraction;
        // Bullet delivers some normals in the object's local space; those are rotated by the
        // object's basis so that callers get world space in both cases.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        QueryHit h;
        h.collider = c;
        h.point = ToEngine(rayFrom.lerp(rayTo, r.m_hitFraction));
        h.normal = ToEngine(n.length2() > 0 ? n.normalized() : n);
        // The fraction is relative to the clipped ray, so rayLength must be the clipped length:
        // 0.25 on a ray cut to 20 gives a distance of 5.
        h.distance = r.m_hitFraction * rayLength;
        h.triangleIndex = c->kind == ShapeKind::Mesh && r.m_localShapeInfo != nullptr
                              ? r.m_localShapeInfo->m_triangleIndex
                              : -1;
        // The closest fraction stays at its initial 1 here. Lowering it would make Bullet skip
        // farther colliders that the list still needs.
        if (hits != nullptr) {
            KeepNearest(*hits, h);
            return m_closestHitFraction;
        }
        if (r.m_hitFraction <= m_closestHitFraction) {
            best = h;
            m_closestHitFraction = r.m_hitFraction;
            // hasHit() of the base class checks this pointer, so without it the single-hit callers
            // would report a miss.
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }

    const QueryFilter& filter;
    btVector3 rayFrom, rayTo;
    float rayLength;
    std::vector<QueryHit>* hits;
    QueryHit best;
};

// The sweep counterpart of RayCallback, with the same two modes. It also ignores the colliders
// listed in initial, which the sphere touched before it moved; only their collider field is read.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const QueryFilter& f, const btVector3& from, float length,
                  const std::vector<QueryHit>& skip, std::vector<QueryHit>* all)
        : filter(f), sweepFrom(from), sweepLength(length), initial(skip), hits(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!ColliderPasses(c, filter)) return m_closestHitFraction;
        for (const QueryHit& h : initial)
            if (h.collider == c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        QueryHit h;
        h.collider = c;
        h.point = ToEngine(r.m_hitPointLocal);
        h.normal = ToEngine(n.length2() > 0 ? n.normalized() : n);
        h.distance = r.m_hitFraction * sweepLength;
        h.triangleIndex = c->kind == ShapeKind::Mesh && r.m_localShapeInfo != nullptr
                              ? r.m_localShapeInfo->m_triangleIndex
                              : -1;
        if (hits != nullptr) {
            KeepNearest(*hits, h);
            return m_closestHitFraction;
        }
        if (r.m_hitFraction <= m_closestHitFraction) {
            best = h;
            // Bullet's own hasHit() for sweeps wants a fraction below 1, so a hit at the very end
            // of the path would go unseen; this flag records it.
            found = true;
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }

    const QueryFilter& filter;
    btVector3 sweepFrom;
    float sweepLength;
    const std::vector<QueryHit>& initial;
    std::vector<QueryHit>* hits;
    QueryHit best;
    bool found = false;
};

// Gathers the colliders that touch a temporary probe object. One collider can produce several
// contact points, so each is looked up in out before it is added.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, const QueryFilter& f, std::vector<ColliderRecord*>& found)
        : self(probe), filter(f), out(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && ObjectMayPass(o, filter);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Contact points can also be reported for shapes that are close but still apart. Only
        // penetration, or a gap of up to 0.0001, counts as touching.
        if (cp.getDistance() > 1e-4f) return 0.0f;
        // The probe can be on either side of the contact, so the other side is found by comparing
        // objects, not by position.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self ? w1 : w0;
        ColliderRecord* c = ColliderOf(other);
        if (!ColliderPasses(c, filter)) return 0.0f;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0.0f;
    }

    const btCollisionObject* self;
    const QueryFilter& filter;
    std::vector<ColliderRecord*>& out;
};

}  // namespace

// Shortens the ray with a slab test against the broadphase box grown by margin. With x bounds of
// -50 to 50, margin 1 and an unlimited ray from 0 along +x, ta is -51 and tb is 51, so length
// becomes 51. The outputs are to be used only when it returns true.
bool BulletWorld::ClipRay(Vector3 origin, Vector3 direction, float maxDistance, float margin, btVector3& from,
                          btVector3& to, float& length) const {
    Vector3 d = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused as well. Infinity passes
    // and is cut down by the bounds below.
    if (d.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    btVector3 mn, mx;
    _broadphase->getBroadphaseAabb(mn, mx);
    // Clip to the world's bounds, so unlimited rays stay precise.
    float t0 = 0.0f, t1 = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis], dir = d[axis];
        float lo = mn[axis] - margin, hi = mx[axis] + margin;
        // A ray parallel to this pair of planes never crosses them, so it either lies between them
        // for its whole length or misses. Handling it here also avoids dividing by almost zero.
        if (std::fabs(dir) < 1e-12f) {
            if (o < lo || o > hi) return false;
            continue;
        }
        float ta = (lo - o) / dir, tb = (hi - o) / dir;
        // t0 is the latest entry and t1 the earliest exit over the axes so far; once entry comes
        // after exit, the ray misses the box.
        t0 = std::max(t0, std::min(ta, tb));
        t1 = std::min(t1, std::max(ta, tb));
        if (t0 > t1) return false;
    }
    length = t1;
    // The start stays at origin even when that lies outside the bounds, and t0 serves only to
    // detect a miss. Distances therefore count from the caller's origin.
    from = ToBt(origin);
    to = ToBt(origin + d * length);
    return length > 0.0f;
}

namespace {

/// Tests the ray against each broadphase leaf's object, as the world's own ray test does.
struct LeafRayTest final : btDbvt::ICollide {
    LeafRayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb)
        : callback(cb) {
        fromTransform.setIdentity();
        fromTransform.setOrigin(from);
        toTransform.setIdentity();
        toTransform.setOrigin(to);
    }
    // Runs once for each leaf whose box the ray crosses. The leaf's data is the broadphase proxy,
    // whose client object is the collision object to test.
    void Process(const btDbvtNode* leaf) override {
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        if (!callback.needsCollision(proxy)) return;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btCollisionWorld::rayTestSingle(fromTransform, toTransform, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback);
    }
    btTransform fromTransform, toTransform;
    btCollisionWorld::RayResultCallback& callback;
};

}  // namespace

// Takes its traversal stack from the caller and does no Flush, so dirty bodies must be flushed
// before a batch starts. Each concurrent caller needs a stack of its own. hit is written only on
// success.
bool BulletWorld::RaycastOnStack(Vector3 origin, Vector3 direction, float maxDistance,
                                 const QueryFilter& filter, QueryHit& hit,
                                 btAlignedObjectArray<const btDbvtNode*>& stack) const {
    btVector3 from, to;
    float length = 0.0f;
    if (!ClipRay(origin, direction, maxDistance, 1.0f, from, to, length)) return false;
    RayCallback cb(filter, from, to, length, nullptr);
    LeafRayTest leaves(from, to, cb);
    btVector3 dir = (to - from).normalized();
    // Reciprocals for the tree's box tests, with a huge value in place of a division by zero. For
    // direction (0, 0, -1) they are (large, large, -1) and the signs are 0, 0, 1, which select the
    // near and far box planes on each axis.
    btVector3 inverse(dir[0] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[0],
                      dir[1] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[1],
                      dir[2] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[2]);
    unsigned int signs[3] = {inverse[0] < 0.0f, inverse[1] < 0.0f, inverse[2] < 0.0f};
    btScalar lambdaMax = dir.dot(to - from);
    btVector3 zero(0, 0, 0);
    // Both trees of the broadphase: the moving and the resting proxies.
    for (const btDbvt& tree : _broadphase->m_sets)
        tree.rayTestInternal(tree.m_root, from, to, inverse, signs, lambdaMax, zero, zero, stack, leaves);
    if (!cb.hasHit()) return false;
    hit = cb.best;
    return true;
}

bool BulletWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                          QueryHit& hit) {
    // Pending body rebuilds change shapes and bounds, so they must be done before ClipRay reads
    // the broadphase.
    Flush();
    btVector3 from, to;
    float length = 0.0f;
    if (!ClipRay(origin, direction, maxDistance, 1.0f, from, to, length)) return false;
    RayCallback cb(filter, from, to, length, nullptr);
    _world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit = cb.best;
    return true;
}

void BulletWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                             std::vector<QueryHit>& hits) {
    Flush();
    hits.clear();
    btVector3 from, to;
    float length = 0.0f;
    if (!ClipRay(origin, direction, maxDistance, 1.0f, from, to, length)) return;
    // Passing the list puts the callback in gather mode. hits was cleared before clipping, so a
    // ray that misses the bounds leaves it empty.
    RayCallback cb(filter, from, to, length, &hits);
    _world->rayTest(from, to, cb);
}

bool BulletWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                             const QueryFilter& filter, QueryHit& hit) {
    Flush();
    btVector3 from, to;
    float length = 0.0f;
    // The margin includes the radius because the sphere can touch a collider while its centre is
    // still outside the world's bounds.
    if (!(radius > 0.0f) || !ClipRay(origin, direction, maxDistance, radius + 1.0f, from, to, length))
        return false;
    // Colliders the sphere already touches at the start are not hits.
    _scratchHits.clear();
    // Tested at origin, which is also where the sweep starts, since ClipRay does not move the
    // start. The scratch lists are members, so two sphere casts must not run at the same time on
    // one world.
    OverlapSphere(origin, radius, filter, _scratchTouching);
    for (ColliderRecord* c : _scratchTouching) _scratchHits.push_back({c, {}, {}, 0.0f, -1});
    btSphereShape sphere(radius);
    SweepCallback cb(filter, from, length, _scratchHits, nullptr);
    btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    _world->convexSweepTest(&sphere, start, end, cb, 0.0f);
    if (!cb.found) return false;
    hit = cb.best;
    return true;
}

void BulletWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                const QueryFilter& filter, std::vector<QueryHit>& hits) {
    Flush();
    hits.clear();
    btVector3 from, to;
    float length = 0.0f;
    // A zero direction, distance or radius ends here with an empty list, even if the sphere would
    // touch something at origin.
    if (!(radius > 0.0f) || !ClipRay(origin, direction, maxDistance, radius + 1.0f, from, to, length)) return;
    // Colliders touched at the start: distance 0, no point, normal against the sweep.
    OverlapSphere(origin, radius, filter, _scratchTouching);
    Vector3 back = -direction.normalized();
    for (ColliderRecord* c : _scratchTouching) hits.push_back({c, Vector3::zero(), back, 0.0f, -1});
    // The skip list must be a copy. If the callback read hits itself, a collider would count as
    // touched from the start after its first result, and a nearer one found later would be lost.
    _scratchHits = hits;
    btSphereShape sphere(radius);
    SweepCallback cb(filter, from, length, _scratchHits, &hits);
    btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    _world->convexSweepTest(&sphere, start, end, cb, 0.0f);
}

// Places a temporary sphere object at center and asks Bullet for its contacts. The probe is never
// added to the world, so it can live on the stack. out is cleared first and stays empty for a
// radius that is zero, negative or NaN.
void BulletWorld::OverlapSphere(Vector3 center, float radius, const QueryFilter& filter,
                                std::vector<ColliderRecord*>& out) {
    Flush();
    out.clear();
    if (!(radius > 0.0f)) return;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(&probe, filter, out);
    _world->contactTest(&probe, cb);
}

void BulletWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                             const QueryFilter& filter, std::vector<ColliderRecord*>& out) {
    Flush();
    out.clear();
    // Negative half extents count by their size; a box that is flat on some axis finds nothing.
    Vector3 h{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    if (!(h.x > 0.0f && h.y > 0.0f && h.z > 0.0f)) return;
    btBoxShape box(ToBt(h));
    // Bullet keeps the margin inside the box, so it must stay well below the thinnest half extent.
    // Half extents of (1, 0.08, 1) get 0.02, while a box of 0.5 on each axis gets the full 0.04.
    box.setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    // The orientation is normalized first because a rotation built from a non-unit quaternion may
    // not be a pure rotation.
    probe.setWorldTransform(btTransform(ToBt(orientation.normalized()), ToBt(center)));
    OverlapCallback cb(&probe, filter, out);
    _world->contactTest(&probe, cb);
}

}  // namespace Engine
