/*
 * Forwards settings, collision filtering, stepping and spatial queries to the one PhysicsWorld and
 * its BulletWorld. A query first goes through Synced(), which brings the world up to date, and
 * through Filter(), which merges the call's arguments with the global query flags. BulletWorld
 * answers in QueryHit or ColliderRecord form, and the helpers at the top translate that into
 * RaycastHit or Collider pointers. Queries with many results share static scratch vectors, so a
 * result has to be converted before the next query starts.
 */
#include "engine/Physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/RaycastBatch.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

namespace {

// The query flags live here rather than in the physics world; Filter() reads them anew for each
// call, so a change affects the next query.
struct QuerySettings {
    bool hitTriggers = true;
    bool hitBackfaces = false;
};
QuerySettings& Settings() {
    static QuerySettings settings;
    return settings;
}

// Query results are gathered here first (main thread only), so NonAlloc queries allocate
// nothing once warm.
std::vector<QueryHit>& HitScratch() {
    // Being static, the vector keeps its capacity between calls. Every caller gets the same
    // object, so no reference to its contents may outlive the query that filled it.
    static std::vector<QueryHit> hits;
    return hits;
}
std::vector<ColliderRecord*>& ColliderScratch() {
    static std::vector<ColliderRecord*> colliders;
    return colliders;
}

// An explicit Collide overrides the global trigger flag, UseGlobal follows it, and any other value
// leaves triggers out. Back faces have no per-call choice. The cast keeps the mask's bits:
// DefaultRaycastLayers, ~4, becomes 0xFFFFFFFB, which is every bit but bit 2.
QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) {
    QueryFilter f;
    f.layerMask = static_cast<uint32_t>(layerMask);
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && Settings().hitTriggers);
    f.hitBackfaces = Settings().hitBackfaces;
    return f;
}

// Outstanding ray batches are completed before the sync, because the sync may move the colliders
// they are tested against. Every query must get its world here; going straight to bullet() would
// test against transforms from before the latest game code changes.
BulletWorld& Synced() {
    RaycastBatch::CompleteAll();
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    return world.bullet();
}

// Needs a non-null h.collider, but accepts a record whose owner is null: collider, rigidbody and
// transform then all come out null.
RaycastHit ToHit(const QueryHit& h) {
    RaycastHit r;
    r.point = h.point;
    r.normal = h.normal;
    r.distance = h.distance;
    r.triangleIndex = h.triangleIndex;
    r.collider = h.collider->owner;
    r.rigidbody = r.collider != nullptr ? r.collider->attachedRigidbody() : nullptr;
    // The body's transform wins over the collider's, so a hit on a collider attached to a body on
    // another object reports the body's transform. Use r.collider for the part that was struck.
    r.transform = r.rigidbody != nullptr ? r.rigidbody->transform()
                                         : (r.collider != nullptr ? r.collider->transform() : nullptr);
    return r;
}

// Builds a fresh vector, so the result stays valid when the scratch is reused. Records without an
// owner are dropped, so it can be shorter than hits.
std::vector<RaycastHit> ToHits(const std::vector<QueryHit>& hits) {
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const QueryHit& h : hits)
        if (h.collider->owner != nullptr) out.push_back(ToHit(h));
    return out;
}

// Sorts only when the buffer is too small. With 5 hits and room for 3, the three nearest are moved
// to the front in ascending distance; with 2 hits and room for 3, both are written in the order
// found and the third slot keeps its old content. Callers may therefore not rely on sorted
// results. Reordering hits in place is fine, as it is scratch.
int FillNearest(std::vector<QueryHit>& hits, std::span<RaycastHit> results) {
    size_t n = std::min(hits.size(), results.size());
    if (hits.size() > results.size()) {
        std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(n), hits.end(),
                          [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
    }
    for (size_t i = 0; i < n; ++i) results[i] = ToHit(hits[i]);
    return static_cast<int>(n);
}

// Records carry no distance to rank by, so a full buffer simply keeps the first ones found. A
// record without an owner takes no slot: n advances only on a write.
int FillColliders(const std::vector<ColliderRecord*>& found, std::span<Collider*> results) {
    size_t n = 0;
    for (ColliderRecord* c : found) {
        if (n >= results.size()) break;
        if (c->owner != nullptr) results[n++] = c->owner;
    }
    return static_cast<int>(n);
}

std::vector<Collider*> ToColliders(const std::vector<ColliderRecord*>& found) {
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (ColliderRecord* c : found)
        if (c->owner != nullptr) out.push_back(c->owner);
    return out;
}

// Folds a null collider and a collider without a record into one null result, so the pair
// functions need a single test for each side.
ColliderRecord* LiveRecord(Collider* c) {
    return c != nullptr ? c->record() : nullptr;
}

}  // namespace

// ---- settings -----------------------------------------------------------------------------------

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().bullet().gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    // One NaN or infinite component rejects the whole vector and the previous gravity stays.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) return;
    PhysicsWorld::Get().bullet().SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return Settings().hitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    Settings().hitTriggers = hit;
}
bool Physics::queriesHitBackfaces() {
    return Settings().hitBackfaces;
}
void Physics::SetQueriesHitBackfaces(bool hit) {
    Settings().hitBackfaces = hit;
}
float Physics::defaultContactOffset() {
    return PhysicsWorld::Get().bullet().contactOffset;
}
void Physics::SetDefaultContactOffset(float offset) {
    // The offset must be above zero; infinity would pass that comparison, hence the isfinite test.
    // Rejected values leave the old setting in place.
    if (std::isfinite(offset) && offset > 0.0f) PhysicsWorld::Get().bullet().contactOffset = offset;
}
float Physics::bounceThreshold() {
    return PhysicsWorld::Get().bullet().bounceThreshold;
}
void Physics::SetBounceThreshold(float speed) {
    // Unlike the contact offset, zero is accepted here.
    if (std::isfinite(speed) && speed >= 0.0f) PhysicsWorld::Get().bullet().bounceThreshold = speed;
}
bool Physics::autoSimulation() {
    return PhysicsWorld::Get().autoSimulation;
}
void Physics::SetAutoSimulation(bool automatic) {
    PhysicsWorld::Get().autoSimulation = automatic;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Layers are bits of a 32-bit mask, so only 0 to 31 exist. Other numbers are ignored here, and
    // the getter below answers false for them.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    // The world stores whether layers collide while this interface speaks of ignoring, so the flag
    // is negated here and again in the getter.
    PhysicsWorld::Get().bullet().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !PhysicsWorld::Get().bullet().LayersCollide(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
    ColliderRecord* a = LiveRecord(collider1);
    ColliderRecord* b = LiveRecord(collider2);
    // The pair is stored by record, so without both records nothing is remembered, and the call
    // has to be repeated once they exist.
    if (a == nullptr || b == nullptr) return;
    PhysicsWorld::Get().bullet().SetIgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(Collider* collider1, Collider* collider2) {
    ColliderRecord* a = LiveRecord(collider1);
    ColliderRecord* b = LiveRecord(collider2);
    return a != nullptr && b != nullptr && PhysicsWorld::Get().bullet().IsIgnored(a, b);
}

void Physics::Simulate(float step) {
    PhysicsWorld::Get().Simulate(step);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

// The settings are spread over several owners: the Bullet world, the PhysicsWorld flag, the query
// flags in this file and the layer names. A new setting kept outside them needs its own reset
// here.
void Physics::ResetSettings() {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.bullet().ResetSettings();
    world.autoSimulation = true;
    Settings() = QuerySettings{};
    LayerMask::ResetLayerNames();
}

// ---- ray casts ----------------------------------------------------------------------------------

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    QueryHit hit;
    if (!Synced().Raycast(origin, direction, maxDistance, Filter(layerMask, triggers), hit)) return false;
    // A nearest hit without an owner counts as a miss; no search for a collider behind it follows.
    // On every false return hitInfo keeps what the caller had in it.
    if (hit.collider->owner == nullptr) return false;
    hitInfo = ToHit(hit);
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    auto& hits = HitScratch();
    Synced().RaycastAll(origin, direction, maxDistance, Filter(layerMask, triggers), hits);
    return ToHits(hits);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    return RaycastNonAlloc(ray.origin, ray.direction, results, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    auto& hits = HitScratch();
    Synced().RaycastAll(origin, direction, maxDistance, Filter(layerMask, triggers), hits);
    // The return value is the number of slots written, so a count equal to results.size() may mean
    // that further hits were left out.
    return FillNearest(hits, results);
}

// ---- sphere casts -------------------------------------------------------------------------------

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    QueryHit hit;
    if (!Synced().SphereCast(origin, radius, direction, maxDistance, Filter(layerMask, triggers), hit))
        return false;
    // Same rule as in Raycast: an ownerless hit is a miss and hitInfo stays untouched.
    if (hit.collider->owner == nullptr) return false;
    hitInfo = ToHit(hit);
    return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    auto& hits = HitScratch();
    Synced().SphereCastAll(origin, radius, direction, maxDistance, Filter(layerMask, triggers), hits);
    return ToHits(hits);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers);
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
    auto& hits = HitScratch();
    Synced().SphereCastAll(origin, radius, direction, maxDistance, Filter(layerMask, triggers), hits);
    return FillNearest(hits, results);
}

int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results,
                                float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return SphereCastNonAlloc(ray.origin, radius, ray.direction, results, maxDistance, layerMask, triggers);
}

// ---- overlaps -----------------------------------------------------------------------------------

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    auto& found = ColliderScratch();
    Synced().OverlapSphere(position, radius, Filter(layerMask, triggers), found);
    return ToColliders(found);
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    auto& found = ColliderScratch();
    Synced().OverlapSphere(position, radius, Filter(layerMask, triggers), found);
    // Returns the slots filled; entries past that count keep their old pointers and must not be
    // read.
    return FillColliders(found, results);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask, QueryTriggerInteraction triggers) {
    auto& found = ColliderScratch();
    Synced().OverlapBox(center, halfExtents, orientation, Filter(layerMask, triggers), found);
    return ToColliders(found);
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                Quaternion orientation, int layerMask, QueryTriggerInteraction triggers) {
    auto& found = ColliderScratch();
    Synced().OverlapBox(center, halfExtents, orientation, Filter(layerMask, triggers), found);
    return FillColliders(found, results);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    auto& found = ColliderScratch();
    Synced().OverlapSphere(position, radius, Filter(layerMask, triggers), found);
    // The answer comes from the records themselves, with no conversion to Collider pointers.
    return !found.empty();
}

void Physics::RaycastEach(std::span<const Vector3> origins, Vector3 direction, std::span<RaycastHit> hits,
                          float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // Syncing once outside the loop is what saves work over repeated Raycast calls. The filter is
    // fixed here too, so all rays see the same flags.
    BulletWorld& world = Synced();
    const auto filter = Filter(layerMask, triggers);
    // The shorter span sets the limit: 4 origins with 3 hits cast 3 rays.
    for (size_t i = 0; i < origins.size() && i < hits.size(); ++i) {
        QueryHit hit;
        // Cleared before the cast, so a miss leaves a default hit and not the answer from an
        // earlier use of the buffer.
        hits[i] = RaycastHit{};
        if (world.Raycast(origins[i], direction, maxDistance, filter, hit) && hit.collider->owner != nullptr)
            hits[i] = ToHit(hit);
    }
}

void Physics::CheckSphereEach(std::span<const Vector3> positions, float radius, std::span<uint8_t> touched,
                              int layerMask, QueryTriggerInteraction triggers) {
    BulletWorld& world = Synced();
    const auto filter = Filter(layerMask, triggers);
    auto& found = ColliderScratch();
    for (size_t i = 0; i < positions.size() && i < touched.size(); ++i) {
        // One scratch vector serves every position, so the test below relies on OverlapSphere
        // replacing the previous contents; if it appended, one touch would mark all later
        // positions.
        world.OverlapSphere(positions[i], radius, filter, found);
        touched[i] = found.empty() ? 0 : 1;
    }
}

}  // namespace Engine
