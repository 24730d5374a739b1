/*
 * Keeps game object Transforms and the Bullet world in step, and holds the registries of bodies,
 * colliders and joints that link them. Simulate pushes outside Transform changes into Bullet,
 * steps, writes the moved poses back, then reports broken joints and contacts; between steps, a
 * frame callback smooths interpolated bodies. Each write to a Transform is recorded in writtenPose
 * and syncedMatrix, which is how the next sync tells the world's own writes from a move made by
 * game code. Joints are created lazily, whenever the pending flag is set and a sync runs.
 */
#include "engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>

#include "engine/Core/Debug.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/ScratchCopy.h"
#include "engine/Core/Time.h"
#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/RaycastBatch.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

namespace {

std::unique_ptr<PhysicsWorld>& Instance() {
    static std::unique_ptr<PhysicsWorld> instance;
    return instance;
}
// A plain bool stays readable during static destruction, so Find can answer null once the world
// has been destroyed.
bool g_shutDown = false;

// The pair exits of a collider going away, delivered as it goes.
struct UnregisterExitsSite;

Pose TransformPose(const Transform* t) {
    return {t->position(), t->rotation()};
}

// Compares bits, so 0 and -0 count as different. That costs only a further look, since the callers
// compare poses before moving anything.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(a.data(), b.data(), sizeof(float) * 16) == 0;
}

// A root has depth 0, its child 1, and so on.
int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) ++depth;
    return depth;
}

// The nearest simulated body on go or above it, other than exclude.
Rigidbody* FindBody(GameObject* go, const Rigidbody* exclude) {
    // The search starts at go itself. Excluding a body lets Unregister look past one that is still
    // flagged as registered.
    for (GameObject* o = go; o != nullptr; o = o->parentObject()) {
        Rigidbody* rb = o->GetComponent<Rigidbody>();
        if (rb != nullptr && rb != exclude && rb->isRegistered()) return rb;
    }
    return nullptr;
}

}  // namespace

// Creates the world on first use, whereas Find only returns one that already exists.
PhysicsWorld& PhysicsWorld::Get() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<PhysicsWorld>(Key{});
        g_shutDown = false;
    }
    return *instance;
}

PhysicsWorld* PhysicsWorld::Find() {
    return g_shutDown ? nullptr : Instance().get();
}

PhysicsWorld::PhysicsWorld(Key) : _bullet(std::make_unique<BulletWorld>()) {
    _fixedStep = FrameLoop::AddSystem(FramePhase::FixedUpdate, 0, [this] {
        // Turning autoSimulation off stops these steps only; Simulate can still be called directly
        // and the interpolation callback keeps running.
        if (autoSimulation) Simulate(Time::fixedDeltaTime());
    });
    _interpolation = FrameLoop::AddSystem(FramePhase::PreUpdate, -1000, [this] { InterpolateFrame(); });
    // A taken pickup's exits go out in its frame without growing a list.
    constexpr size_t kExitsRoom = 64;
    ScratchList<PairState, UnregisterExitsSite>::Reserve(kExitsRoom);
    ReserveExitDelivery(kExitsRoom);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (process exit) must not reach it.
    g_shutDown = true;
}

// ---- registration -------------------------------------------------------------------------------

void PhysicsWorld::Register(Rigidbody* body) {
    if (body->_registered) return;
    BodyRecord* r = body->record();
    Transform* t = body->transform();
    r->depth = Depth(t);
    // Must be set before the collider loop below, because FindBody ignores unregistered bodies and
    // would never return this one.
    body->_registered = true;
    body->_wasParked = r->parked();
    // Keyed by game object, so SyncTransforms can get from a changed Transform to its body.
    _bodies[body->gameObject()] = r;
    t->AddMirror();
    _bullet->AddBody(r, TransformPose(t));
    // Colliders below now belong to this body (those under a nearer body stay there).
    for (Collider* c : body->gameObject()->GetComponentsInChildren<Collider>(false)) {
        if (!c->_registered || FindBody(c->gameObject(), nullptr) != body) continue;
        ColliderRecord* cr = c->record();
        // Refreshed before attaching, so the collider's placement against the body starts from
        // where its Transform is now.
        cr->transformPose = TransformPose(c->transform());
        _bullet->AttachCollider(cr, r);
    }
    // A joint that could not be created earlier may have been waiting for this body.
    _jointsPending = true;
}

// Detaches in order: joints first, then colliders, and the body itself last, so neither still
// refers to it when it leaves Bullet.
void PhysicsWorld::Unregister(Rigidbody* body) {
    if (!body->_registered) return;
    BodyRecord* r = body->record();
    // Joints on or to this body wait until it comes back.
    for (Joint* j : _joints) {
        JointRecord* jr = j->record();
        if (j->_created && (jr->bodyA == r || jr->bodyB == r)) {
            _bullet->RemoveJoint(jr);
            j->_created = false;
            _jointsPending = true;
        }
    }
    // Its colliders go to the next body up, or stand still.
    std::vector<ColliderRecord*> attached = r->solids;
    attached.insert(attached.end(), r->triggers.begin(), r->triggers.end());
    for (ColliderRecord* cr : attached) {
        Collider* c = cr->owner;
        Rigidbody* next = FindBody(c->gameObject(), body);
        cr->transformPose = TransformPose(c->transform());
        _bullet->AttachCollider(cr, next != nullptr ? next->record() : nullptr);
    }
    _bullet->RemoveBody(r);
    body->_registered = false;
    _bodies.erase(body->gameObject());
    body->transform()->RemoveMirror();
}

// Parking drops the body's created joints; unparking brings the body to its Transform. Both leave
// joints pending, so the next sync tries to create them.
void PhysicsWorld::ParkingChanged(Rigidbody* body) {
    if (!body->_registered) return;
    BodyRecord* r = body->record();
    if (r->parked()) {
        for (Joint* j : _joints) {
            JointRecord* jr = j->record();
            if (j->_created && (jr->bodyA == r || jr->bodyB == r)) {
                _bullet->RemoveJoint(jr);
                j->_created = false;
            }
        }
    } else {
        // It stood still for the simulation while its Transform moved on.
        Transform* t = body->transform();
        Pose p = TransformPose(t);
        _bullet->TeleportBody(r, p);
        // Recording the pose and matrix just applied keeps the next SyncTransforms from
        // teleporting the body a second time.
        r->writtenPose = p;
        r->syncedMatrix = t->localToWorldMatrix();
        RelistColliders(r);
    }
    _jointsPending = true;
}

// SyncTransforms passes over colliders of a parked body without marking their changes as seen.
// Listing their Transforms again makes the next sync pick those changes up.
void PhysicsWorld::RelistColliders(BodyRecord* body) {
    for (ColliderRecord* c : body->solids) c->owner->transform()->ListMirror();
    for (ColliderRecord* c : body->triggers) c->owner->transform()->ListMirror();
}

// Layer, trigger flag, material and scale go into the record before the shape is built and handed
// to Bullet. The nearest registered body at or above the object takes the collider; with none it
// stands free.
void PhysicsWorld::Register(Collider* collider) {
    if (collider->_registered) return;
    ColliderRecord* r = collider->record();
    Transform* t = collider->transform();
    Vector3 scale = t->lossyScale();
    r->layer = collider->gameObject()->layer();
    r->isTrigger = collider->_isTrigger;
    r->material = collider->_sharedMaterial.get();
    r->transformScale = scale;
    collider->BuildShape(*r, scale);
    collider->_registered = true;
    Rigidbody* body = FindBody(collider->gameObject(), nullptr);
    _bullet->AddCollider(r, body != nullptr ? body->record() : nullptr, TransformPose(t), scale);
    // One object may hold several colliders, hence a multi-entry map. The running order number
    // gives SyncTransforms a stable sequence to sort by.
    _colliders.emplace(collider->gameObject(),
                       ColliderEntry{collider, r, collider->gameObject(), _nextColliderOrder++});
    t->AddMirror();
}

void PhysicsWorld::Unregister(Collider* collider, bool deliverExits) {
    if (!collider->_registered) return;
    ScratchList<PairState, UnregisterExitsSite> exitsList;
    std::vector<PairState>& exits = exitsList.list();
    _bullet->RemoveCollider(collider->record(), deliverExits ? &exits : nullptr);
    collider->_registered = false;
    auto [first, last] = _colliders.equal_range(collider->gameObject());
    for (auto it = first; it != last; ++it) {
        // Other colliders on the same object share this key, so only the matching entry may go.
        if (it->second.collider != collider) continue;
        _colliders.erase(it);
        collider->transform()->RemoveMirror();
        break;
    }
    // Delivered last, once the collider has left both Bullet and the map, so handlers never run
    // against a half-removed collider.
    if (!exits.empty()) DeliverExits(exits);
}

// Brings depths and collider ownership up to date below root after its place in the hierarchy
// changed. A collider moved from under body A to under body B finds B as its target and is
// attached there; one whose nearest body is the same only gets a fresh pose.
void PhysicsWorld::ReattachColliders(GameObject* root) {
    if (root == nullptr) return;
    for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>(false)) {
        if (rb->_registered) rb->record()->depth = Depth(rb->transform());
    }
    _bullet->BodyDepthsChanged();
    for (Collider* c : root->GetComponentsInChildren<Collider>(false)) {
        if (!c->_registered) continue;
        Rigidbody* body = FindBody(c->gameObject(), nullptr);
        BodyRecord* target = body != nullptr ? body->record() : nullptr;
        ColliderRecord* cr = c->record();
        cr->transformPose = TransformPose(c->transform());
        if (cr->body != target) _bullet->AttachCollider(cr, target);
    }
}

// Safe to repeat: a joint enters the list once, and later calls merely ask for another creation
// attempt.
void PhysicsWorld::RequestJoint(Joint* joint) {
    if (!joint->_registered) {
        joint->_registered = true;
        _joints.push_back(joint);
    }
    _jointsPending = true;
}

void PhysicsWorld::Unregister(Joint* joint) {
    if (!joint->_registered) return;
    if (joint->_created) _bullet->RemoveJoint(joint->record());
    joint->_created = false;
    joint->_registered = false;
    std::erase(_joints, joint);
}

void PhysicsWorld::CreatePendingJoints() {
    if (!_jointsPending) return;
    // Cleared before the loop so that a joint which still cannot be created raises it again and is
    // retried at the next sync.
    _jointsPending = false;
    for (Joint* j : _joints) {
        if (!j->_created && !j->TryCreate()) _jointsPending = true;
    }
}

// ---- transforms ---------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Only Transforms listed as changed since the last look can differ; their change version
    // tells what this world already saw, and a matrix compare what the physics wrote itself.
    // Bodies go first (colliders are placed against them), each kind in the order a walk over
    // everything would take, so the world is updated exactly as such a walk would.
    Transform::TakeChangedMirrors(_changedScratch);
    _changedBodies.clear();
    _changedColliders.clear();
    for (Transform* t : _changedScratch) {
        if (t == nullptr) continue;
        const GameObject* go = t->gameObject();
        if (auto it = _bodies.find(go); it != _bodies.end()) _changedBodies.push_back(it->second);
        auto [first, last] = _colliders.equal_range(go);
        for (auto it = first; it != last; ++it) _changedColliders.push_back(&it->second);
    }
    std::sort(_changedBodies.begin(), _changedBodies.end(),
              [](const BodyRecord* a, const BodyRecord* b) { return a->listIndex < b->listIndex; });
    std::sort(_changedColliders.begin(), _changedColliders.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->order < b->order; });
    for (BodyRecord* b : _changedBodies) {
        if (b->parked()) continue;  // brought to its Transform when it comes back
        Transform* t = b->owner->transform();
        if (t->changeVersion() == b->seenVersion) continue;
        const Matrix4x4& m = t->localToWorldMatrix();
        b->seenVersion = t->changeVersion();
        if (SameMatrix(m, b->syncedMatrix)) continue;
        b->syncedMatrix = m;
        Pose p = TransformPose(t);
        // The matrix can differ through scale alone. The pose is then equal and the body is not
        // teleported, which would count as movement.
        if (!p.ExactlyEquals(b->writtenPose)) {
            _bullet->TeleportBody(b, p);
            b->writtenPose = p;
        }
    }
    for (ColliderEntry* entry : _changedColliders) {
        ColliderEntry& e = *entry;
        Transform* t = e.object->transform();
        if (t->changeVersion() == e.seenVersion) continue;  // neither moved nor changed layer
        ColliderRecord* r = e.record;
        // A parked body's colliders wait with it (listed again when it comes back).
        if (r->body != nullptr && r->body->parked()) continue;
        // Stored only after the parked test, so a skipped collider still counts as changed when
        // its body returns.
        e.seenVersion = t->changeVersion();
        int layer = e.object->layer();
        // Checked ahead of the matrix because a layer change leaves the matrix untouched and would
        // be lost at the comparison below.
        if (layer != r->layer) {
            r->layer = layer;
            _bullet->ColliderFilterChanged(r);
        }
        Collider* c = e.collider;
        const Matrix4x4& m = t->localToWorldMatrix();
        if (SameMatrix(m, r->syncedMatrix)) continue;
        r->syncedMatrix = m;
        Vector3 scale = t->lossyScale();
        if (scale.x != r->transformScale.x || scale.y != r->transformScale.y ||
            scale.z != r->transformScale.z) {
            r->transformScale = scale;
            // A breathing trigger is resized where it stands, keeping its pairs; others are rebuilt.
            if (_bullet->CanResizeInPlace(r) && c->ResizeShape(*r, scale)) {
                _bullet->ColliderResized(r);
            } else {
                // The two calls bracket the rebuild: BuildShape replaces shape data that Bullet
                // may still point into.
                _bullet->ColliderShapeChanging(r);
                c->BuildShape(*r, scale);
                _bullet->ColliderShapeChanged(r);
            }
        }
        // A collider on its body's own object cannot move against the body.
        if (r->body != nullptr && r->body->owner->gameObject() == e.object) continue;
        Pose p = TransformPose(t);
        if (!p.ExactlyEquals(r->transformPose)) _bullet->SetColliderPose(r, p);
    }
    // Joints come after the bodies and colliders, so they are created against poses that are
    // already current.
    CreatePendingJoints();
    _bullet->Flush();
}

void PhysicsWorld::WriteBackTransforms() {
    for (BodyRecord* b : _bullet->movedBodies()) {
        if (b->interpolation == RigidbodyInterpolation::Interpolate) continue;
        Transform* t = b->owner->transform();
        t->SetPositionAndRotation(b->pose.position, b->pose.rotation);
        // Reads the pose back instead of copying b->pose, because passing through a parent's
        // Transform can round it. The exact comparison in SyncTransforms would otherwise take that
        // rounding for a teleport.
        b->writtenPose = TransformPose(t);
        b->syncedMatrix = t->localToWorldMatrix();
    }
    RestoreCarriedBodies(RigidbodyInterpolation::Interpolate);
}

void PhysicsWorld::RestoreCarriedBodies(RigidbodyInterpolation skip) {
    // A dynamic body below one we just wrote was carried along by its parent's Transform: put it
    // back. Kinematic bodies follow their Transforms, so they go along.
    for (BodyRecord* b : _bullet->bodies()) {
        // A body at depth 0 has no parent to carry it. Those whose mode equals skip are left
        // alone.
        if (b->depth == 0 || b->interpolation == skip || b->isKinematic) continue;
        Transform* t = b->owner->transform();
        // A sleeping child is absent from the moved list, yet its world pose shifts when its
        // parent is written. This comparison catches that.
        if (TransformPose(t).ExactlyEquals(b->writtenPose)) continue;
        t->SetPositionAndRotation(b->pose.position, b->pose.rotation);
        b->writtenPose = TransformPose(t);
        b->syncedMatrix = t->localToWorldMatrix();
    }
}

// Alpha 0 shows the pose before the latest step and 1 the latest. With x going from 2 to 4, alpha
// 0.25 shows 2.5. Clamping keeps the unclamped lerp from overshooting.
void PhysicsWorld::Interpolate(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    bool any = false;
    for (BodyRecord* b : _bullet->bodies()) {
        if (b->interpolation != RigidbodyInterpolation::Interpolate) continue;
        Transform* t = b->owner->transform();
        Vector3 p = Vector3::LerpUnclamped(b->previousPose.position, b->pose.position, alpha);
        Quaternion q = Quaternion::Slerp(b->previousPose.rotation, b->pose.rotation, alpha);
        t->SetPositionAndRotation(p, q);
        // Records the smoothed pose as the world's own write. Without it the next sync would
        // teleport the body back to where it was merely being displayed.
        b->writtenPose = TransformPose(t);
        b->syncedMatrix = t->localToWorldMatrix();
        any = true;
    }
    if (any) RestoreCarriedBodies(RigidbodyInterpolation::None);
}

void PhysicsWorld::InterpolateFrame() {
    float dt = Time::fixedDeltaTime();
    // Written as a negation so that NaN is rejected along with zero and negative steps before the
    // division.
    if (!(dt > 0.0f)) return;
    // With a step of 0.02, a time of 1.015 and a fixed time of 1.0, alpha is 0.75.
    Interpolate((Time::time() - Time::fixedTime()) / dt);
}

// ---- the step -----------------------------------------------------------------------------------

void PhysicsWorld::Simulate(float dt) {
    // The flag stays set until contacts have been delivered, so a handler that calls Simulate ends
    // up here instead of starting a nested step.
    if (_inStep) {
        Debug::LogError("[Physics] Simulate called from inside a physics step; ignored.");
        return;
    }
    if (!(dt > 0.0f)) return;
    _inStep = true;
    SyncTransforms();
    // Outstanding raycast batches finish after the sync and before Step moves anything.
    RaycastBatch::CompleteAll();
    _bullet->Step(dt);
    WriteBackTransforms();
    _bullet->CollectContacts();
    // Runs ahead of contact delivery, so contact handlers find broken joints already unregistered.
    HandleBrokenJoints();
    DeliverContacts();
    _inStep = false;
}

void PhysicsWorld::HandleBrokenJoints() {
    // Copied because unregistering joints and running handlers may change Bullet's list during the
    // loop.
    _brokenScratch.assign(_bullet->brokenJoints().begin(), _bullet->brokenJoints().end());
    for (JointRecord* r : _brokenScratch) {
        Joint* joint = r->owner;
        if (joint == nullptr || !joint->_registered) continue;
        // Read before Unregister takes the joint out of Bullet, since the handlers are told the
        // load at which it broke.
        float force = r->currentForce.magnitude();
        Unregister(joint);
        // A handler may destroy the joint itself, in which case the reference yields null and it
        // is not destroyed twice. On an inactive object no message is sent, but the joint still
        // goes.
        Ref<Joint> ref(joint);
        if (GameObject* go = joint->gameObject(); go != nullptr && go->activeInHierarchy()) {
            BehaviourMessages::ForEachBehaviour(
                go, [force](Behaviour* b) { BehaviourMessages::JointBreak(b, force); });
        }
        if (Joint* alive = ref.get()) Object::Destroy(alive);
    }
}

}  // namespace Engine
