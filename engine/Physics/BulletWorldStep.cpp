// The step of the Bullet world: pending forces, one Bullet step, damping and the angular cap,
// joint breaks, and the contact pairs with their enter/stay/exit events.

#include <algorithm>
#include <cmath>

#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/BulletWorldParts.h"

namespace Engine {

namespace {

// One bad component discards the whole vector, because a NaN or infinite velocity would spread
// through the solver to touching bodies. (1, NaN, 0) becomes (0, 0, 0), not (1, 0, 0).
Vector3 Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : Vector3::zero();
}

Vector3 MulFactor(Vector3 v, const btVector3& f) {
    return {v.x * f.x(), v.y * f.y(), v.z * f.z()};
}

}  // namespace

// Turns the forces gathered since the last step into velocity changes. Step calls it before the
// simulation, for bodies that are not kinematic, so the solver already sees the new velocities.
void BulletWorld::ApplyPendingForces(BodyRecord* b, float dt) {
    btRigidBody* rb = b->body.get();
    const btVector3& lf = rb->getLinearFactor();
    const btVector3& af = rb->getAngularFactor();
    Vector3 v = ToEngine(rb->getLinearVelocity());
    Vector3 w = ToEngine(rb->getAngularVelocity());
    if (b->hasPendingForces) {
        float invMass = rb->getInvMass();
        // Force and acceleration act over dt, impulse and velocityChange at once; force and
        // impulse are also divided by the mass. With mass 2 and dt 0.02, a force of 10 adds 10 *
        // 0.5 * 0.02 = 0.1, while an impulse of 10 adds 5.
        Vector3 dv = (b->force * invMass + b->acceleration) * dt + b->impulse * invMass + b->velocityChange;
        const btMatrix3x3& invI = rb->getInvInertiaTensorWorld();
        // The inverse inertia is the world-space one, so torque and angularImpulse have to be in
        // world space as well.
        Vector3 angular = ToEngine(invI * ToBt(b->torque * dt + b->angularImpulse));
        Vector3 dw = angular + b->angularAcceleration * dt + b->angularVelocityChange;
        v += MulFactor(Finite(dv), lf);
        w += MulFactor(Finite(dw), af);
        b->ClearForces();
        // Bullet does not integrate a sleeping body, so without waking it the new velocity would
        // have no effect.
        rb->activate();
    }
    // Frozen axes hold even against velocities written by game code.
    rb->setLinearVelocity(ToBt(MulFactor(v, lf)));
    rb->setAngularVelocity(ToBt(MulFactor(w, af)));
}

// Runs after the simulation, so the damped and capped velocities first move the body in the next
// step. With drag 1 and dt 0.02 the factor is 1 / 1.02, about 0.98; negative drag counts as 0 and
// can't speed a body up.
void BulletWorld::ApplyDamping(BodyRecord* b, float dt) {
    btRigidBody* rb = b->body.get();
    // The engine's damping law: v *= 1 / (1 + drag * dt) every step.
    float linear = 1.0f / (1.0f + std::max(0.0f, b->drag) * dt);
    float angular = 1.0f / (1.0f + std::max(0.0f, b->angularDrag) * dt);
    btVector3 v = rb->getLinearVelocity() * linear;
    btVector3 w = rb->getAngularVelocity() * angular;
    float maxW = std::max(0.0f, b->maxAngularVelocity);
    float w2 = w.length2();
    // Scales the vector to length maxW and keeps its axis. The strict comparison also means w2 is
    // above 0 here, so a body at rest with a cap of 0 never divides by zero.
    if (w2 > maxW * maxW) w *= maxW / std::sqrt(w2);
    rb->setLinearVelocity(v);
    rb->setAngularVelocity(w);
}

void BulletWorld::Step(float dt) {
    // Flush and the clearing of _moved happen even for a refused dt, so after such a call no body
    // is listed as moved.
    Flush();
    _moved.clear();
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    _world->getSolverInfo().m_restitutionVelocityThreshold = bounceThreshold;
    _stepDt = dt;

    for (BodyRecord* b : _bodies) {
        // A teleport since the last step counts as movement in this one, so the body reaches
        // _moved even if the simulation leaves it where it is.
        b->moved = b->teleported;
        b->teleported = false;
        if (!b->body || !b->inWorld) continue;
        b->previousPose = b->pose;
        btRigidBody* rb = b->body.get();
        if (b->isKinematic) {
            // Taken before the solver changes it: CollectContacts needs the approach speed, not
            // the speed after the bounce. For dynamic bodies it is read after ApplyPendingForces
            // and so includes this step's forces.
            b->preStepVelocity = ToEngine(rb->getLinearVelocity());
            // Forces don't act on a kinematic body; dropping them keeps them from piling up and
            // firing at once if it later becomes dynamic.
            b->ClearForces();
            continue;
        }
        ApplyPendingForces(b, dt);
        b->preStepVelocity = ToEngine(rb->getLinearVelocity());
        // Triggers follow their body (and sleep with it).
        bool active = rb->isActive();
        for (ColliderRecord* c : b->triggers) {
            if (!c->objectInWorld) continue;
            int state = c->object->getActivationState();
            // Writes the state only when the trigger and its body disagree. The forced call is
            // needed because Bullet's plain setter ignores objects whose deactivation or
            // simulation is disabled.
            if (active != (state != ISLAND_SLEEPING))
                c->object->forceActivationState(active ? ACTIVE_TAG : ISLAND_SLEEPING);
        }
    }

    // Pairs noted in an earlier step whose contacts were not collected must not show up among this
    // step's contacts.
    _contained.clear();
    // With zero substeps Bullet advances once by exactly dt, without its own time accumulator or
    // interpolation.
    _world->stepSimulation(dt, 0, dt);

    for (BodyRecord* b : _bodies) {
        if (!b->body || !b->inWorld) continue;
        btRigidBody* rb = b->body.get();
        if (b->isKinematic) {
            // The pose is set to the exact target rather than to what Bullet integrated. The
            // target is used once, so a body without a new one is not reported as moved again.
            if (b->hasKinematicTarget) {
                b->pose = b->kinematicTarget;
                b->hasKinematicTarget = false;
                b->moved = true;
            }
        } else if (rb->isActive()) {
            ApplyDamping(b, dt);
        }
        if (b->moved) {
            _moved.push_back(b);
            for (ColliderRecord* c : b->triggers) UpdateFreeTransform(c);
        }
    }
    // Breaks come first, so a joint that has just broken has no constraint left when ProjectJoints
    // runs.
    CheckJointBreaks();
    ProjectJoints();
}

// ---- joints -------------------------------------------------------------------------------------

namespace {

// Joint frames use x as the main axis; a Bullet hinge turns about its frame's z.
const btTransform kHingeFromJoint(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));

float Rad(float degrees) {
    return degrees * Mathf::Deg2Rad;
}

}  // namespace

// Can be called again for a joint already in the list: the frames and the constraint are replaced,
// a broken joint becomes whole, and the listIndex test prevents a second entry.
void BulletWorld::AddJoint(JointRecord* j, const Pose& frameInA, const Pose& frameInB) {
    j->frameInA = frameInA;
    j->frameInB = frameInB;
    j->broken = false;
    if (j->listIndex < 0) {
        j->listIndex = static_cast<int>(_joints.size());
        _joints.push_back(j);
    }
    // Has to come before CreateConstraint, which silently gives up when one of the bodies has no
    // Bullet body.
    Flush();
    CreateConstraint(j);
}

// Clears the joint from both lists as well as from Bullet, since _joints and _broken hold bare
// pointers that would dangle once the record is freed.
void BulletWorld::RemoveJoint(JointRecord* j) {
    DestroyConstraint(j);
    if (j->listIndex >= 0) SwapRemove(_joints, j, j->listIndex);
    std::erase(_broken, j);
}

void BulletWorld::JointSettingsChanged(JointRecord* j) {
    // A broken joint stays broken when its settings change; AddJoint is what restores it.
    if (j->listIndex < 0 || j->broken) return;
    CreateConstraint(j);
}

void BulletWorld::DestroyConstraint(JointRecord* j) {
    if (!j->constraint) return;
    // The Bullet world keeps a bare pointer to the constraint, so it must be taken out before it
    // is freed.
    _world->removeConstraint(j->constraint.get());
    j->constraint.reset();
}

// Rebuilds the constraint from the record's current frames and settings. If a body isn't ready,
// the old constraint is gone and the joint stays without one until the next call.
void BulletWorld::CreateConstraint(JointRecord* j) {
    DestroyConstraint(j);
    if (j->bodyA == nullptr || !j->bodyA->body || j->bodyA->listIndex < 0) return;
    if (j->bodyB != nullptr && (!j->bodyB->body || j->bodyB->listIndex < 0)) return;
    btRigidBody& a = *j->bodyA->body;
    btRigidBody& b = j->bodyB != nullptr ? *j->bodyB->body : btTypedConstraint::getFixedBody();
    // Bullet places a body's origin at its centre of mass, while the joint frames are relative to
    // the body's pose. With the centre of mass at (0, 1, 0), unrotated, an anchor at (0, 3, 0)
    // becomes (0, 2, 0). Without a second body, frameInB is used as a world-space frame.
    btTransform fa = ToBt(j->bodyA->comLocal.Inverse() * j->frameInA);
    btTransform fb =
        j->bodyB != nullptr ? ToBt(j->bodyB->comLocal.Inverse() * j->frameInB) : ToBt(j->frameInB);
    const JointSettings& s = j->settings;
    switch (s.type) {
        case JointSettings::Type::Fixed: {
            j->constraint = std::make_unique<btFixedConstraint>(a, b, fa, fb);
            break;
        }
        case JointSettings::Type::Hinge: {
            // kHingeFromJoint is a quarter turn about y that takes (0, 0, 1) to (1, 0, 0), so the
            // hinge's z lies along the joint's x.
            auto hinge =
                std::make_unique<btHingeConstraint>(a, b, fa * kHingeFromJoint, fb * kHingeFromJoint, false);
            if (s.useLimits) {
                // Swapped limits are put in order, because Bullet treats a lower limit above the
                // upper one as no limit at all. The else branch relies on that with 1 and -1.
                float lo = std::min(s.minAngle, s.maxAngle), hi = std::max(s.minAngle, s.maxAngle);
                hinge->setLimit(Rad(lo), Rad(hi), 0.9f, 0.3f, 1.0f);
            } else {
                hinge->setLimit(1.0f, -1.0f);
            }
            if (s.useMotor) {
                // Bullet wants the largest impulse per step, not a force: a motorForce of 50 with
                // a step of 0.02 gives 1.
                hinge->enableAngularMotor(true, Rad(s.motorTargetVelocity),
                                          std::max(0.0f, s.motorForce) * _stepDt);
            }
            j->constraint = std::move(hinge);
            break;
        }
        case JointSettings::Type::Character: {
            auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, fa, fb, RO_XYZ);
            // Equal lower and upper limits lock all three linear axes, which leaves a ball joint
            // whose rotation is bounded below.
            joint->setLinearLowerLimit(btVector3(0, 0, 0));
            joint->setLinearUpperLimit(btVector3(0, 0, 0));
            Vector3 lower, upper;
            s.CharacterAngularLimits(lower, upper);
            joint->setAngularLowerLimit(ToBt(lower * Mathf::Deg2Rad));
            joint->setAngularUpperLimit(ToBt(upper * Mathf::Deg2Rad));
            TuneForProjection(*joint, s);
            j->constraint = std::move(joint);
            break;
        }
    }
    j->feedback = btJointFeedback();
    // Bullet writes the solver's results through this pointer, so the record must stay at its
    // address while the constraint exists.
    j->constraint->setJointFeedback(&j->feedback);
    j->constraint->enableFeedback(true);
    j->constraint->setUserConstraintPtr(j);
    // Bullet's flag disables collisions between the linked bodies, hence the negation.
    _world->addConstraint(j->constraint.get(), !s.enableCollision);
}

void BulletWorld::MeasureJoint(JointRecord* j) {
    if (!j->constraint || j->bodyA == nullptr) {
        j->currentForce = j->currentTorque = Vector3::zero();
        return;
    }
    // The solver's impulses over the step, as force and torque on A; the torque is taken about
    // the anchor rather than about A's centre of mass.
    Vector3 f = ToEngine(j->feedback.m_appliedForceBodyA);
    Vector3 t = ToEngine(j->feedback.m_appliedTorqueBodyA);
    Pose comA = j->bodyA->ComPose();
    Vector3 anchor = (j->bodyA->pose * j->frameInA).position;
    j->currentForce = f;
    // Moves the torque from the centre of mass to the anchor. With the anchor at (0, 1, 0) from
    // the centre and f = (10, 0, 0), the cross product is (0, 0, -10); a measured t of (0, 0, -10)
    // is then just the lever arm of f and leaves zero.
    j->currentTorque = t - Vector3::Cross(anchor - comA.position, f);
}

void BulletWorld::CheckJointBreaks() {
    _broken.clear();
    for (JointRecord* j : _joints) {
        if (!j->constraint || j->broken) continue;
        const JointSettings& s = j->settings;
        // An infinite threshold means unbreakable, and such joints are not measured here.
        if (!std::isfinite(s.breakForce) && !std::isfinite(s.breakTorque)) continue;
        MeasureJoint(j);
        bool breaks = (std::isfinite(s.breakForce) && j->currentForce.magnitude() > s.breakForce) ||
                      (std::isfinite(s.breakTorque) && j->currentTorque.magnitude() > s.breakTorque);
        if (!breaks) continue;
        j->broken = true;
        // Frees the constraint but leaves the joint in _joints, so the loop stays valid; the
        // broken flag makes later steps skip it.
        DestroyConstraint(j);
        _broken.push_back(j);
    }
}

// ---- contacts -----------------------------------------------------------------------------------

bool BulletWorld::NoteIfContained(const btCollisionObject* t, const btCollisionObject* o) {
    // Handles box shapes whose volume holds the other object's whole bounding box. It returns
    // false whenever that can't be shown, including for an object that has no broadphase proxy.
    const btCollisionShape* shape = t->getCollisionShape();
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (shape == nullptr || shape->getShapeType() != BOX_SHAPE_PROXYTYPE || proxy == nullptr) return false;
    // The object's bounds (centre c, half size e) inside the oriented box: on each box axis the
    // centre's offset plus the bounds' reach along it stays within the half extent.
    btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btTransform& box = t->getWorldTransform();
    btVector3 c = (proxy->m_aabbMin + proxy->m_aabbMax) * 0.5f;
    btVector3 e = (proxy->m_aabbMax - proxy->m_aabbMin) * 0.5f;
    btVector3 d = c - box.getOrigin();
    const btMatrix3x3& r = box.getBasis();
    for (int i = 0; i < 3; ++i) {
        btVector3 axis = r.getColumn(i);
        // Half the length of the bounds projected onto this box axis. For e = (1, 1, 1) and a box
        // turned 45 degrees about y, the reach along its x axis is 0.707 + 0.707 = 1.414, so with
        // h = 2 the centre may be at most 0.586 off.
        btScalar reach = btFabs(axis.x()) * e.x() + btFabs(axis.y()) * e.y() + btFabs(axis.z()) * e.z();
        if (btFabs(axis.dot(d)) + reach > h[i]) return false;
    }
    _contained.push_back({TagOf(t)->single, o, !t->isActive() && !o->isActive()});
    return true;
}

// Turns the noted pairs into raw contacts without point data. The sequence continues from the
// manifold points, so the two kinds stay in a fixed order within a pair.
void BulletWorld::AddContainedContacts(uint32_t& sequence) {
    auto add = [&](ColliderRecord* trigger, ColliderRecord* other, bool sleeping) {
        if (other == nullptr || other == trigger || !PairAllowed(trigger, other)) return;
        RawContact raw;
        raw.key = PairKey(trigger, other);
        raw.sequence = sequence++;
        // The collider with the lower serial becomes a, the same rule as in CollectContacts, so a
        // pair has one orientation however it was found.
        bool swap = trigger->serial > other->serial;
        raw.a = swap ? other : trigger;
        raw.b = swap ? trigger : other;
        raw.data = {};
        raw.sleeping = sleeping;
        _raw.push_back(raw);
    };
    for (const ContainedPair& p : _contained) {
        const ObjectTag* tag = TagOf(p.other);
        if (tag == nullptr) continue;
        if (tag->single != nullptr) {
            add(p.trigger, tag->single, p.sleeping);
        } else if (tag->body != nullptr) {
            // The bounds of the whole compound lie inside the box, so each of its solid colliders
            // does too.
            for (ColliderRecord* c : tag->body->solids) add(p.trigger, c, p.sleeping);
        }
    }
    _contained.clear();
}

// Gathers raw contacts, sorts them by pair, folds each run into one PairState and compares the
// result with the previous call's pairs to produce events. Swapping the lists keeps their memory
// in use.
void BulletWorld::CollectContacts() {
    std::swap(_previous, _pairs);
    _pairs.clear();
    _exited.clear();
    _events.clear();
    _contacts.clear();
    _raw.clear();

    uint32_t sequence = 0;
    int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        bool sleeping = !o0->isActive() && !o1->isActive();
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet also keeps points that are still apart; those farther away than contactOffset
            // don't count as touching.
            if (pt.getDistance() > contactOffset) continue;
            // The part ids carry collider slots here, which identifies the child collider inside a
            // compound body.
            ColliderRecord* c0 = ColliderBySlot(pt.m_partId0);
            ColliderRecord* c1 = ColliderBySlot(pt.m_partId1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1 || !PairAllowed(c0, c1)) continue;
            bool swap = c0->serial > c1->serial;
            RawContact raw;
            raw.key = PairKey(c0, c1);
            raw.sequence = sequence++;
            raw.a = swap ? c1 : c0;
            raw.b = swap ? c0 : c1;
            Vector3 normal = ToEngine(pt.m_normalWorldOnB);  // towards body 0
            raw.data.point = ToEngine((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // The stored normal points towards a. If body 0 rests on body 1, Bullet gives (0, 1,
            // 0); with serials 7 and 3 the second collider becomes a and the normal turns into (0,
            // -1, 0).
            raw.data.normal = swap ? -normal : normal;
            raw.data.separation = pt.getDistance();
            raw.data.impulse = pt.getAppliedImpulse();
            raw.sleeping = sleeping;
            _raw.push_back(raw);
        }
    }
    AddContainedContacts(sequence);
    // Sorting by key makes a pair's contacts adjacent and allows the merge below. The sequence
    // settles ties, since std::sort is not stable.
    std::sort(_raw.begin(), _raw.end(), [](const RawContact& x, const RawContact& y) {
        return x.key != y.key ? x.key < y.key : x.sequence < y.sequence;
    });

    for (size_t i = 0; i < _raw.size();) {
        PairState pair;
        pair.key = _raw[i].key;
        pair.a = _raw[i].a;
        pair.b = _raw[i].b;
        pair.trigger = pair.a->isTrigger || pair.b->isTrigger;
        pair.sleeping = true;
        // Each pair owns a slice of _contacts. Solid pairs with 4 and 1 points and a trigger pair
        // between them get begin/count 0/4, 4/0 and 4/1.
        pair.contactBegin = static_cast<uint32_t>(_contacts.size());
        for (; i < _raw.size() && _raw[i].key == pair.key; ++i) {
            // One contact with an awake object is enough to make the whole pair awake.
            pair.sleeping = pair.sleeping && _raw[i].sleeping;
            if (!pair.trigger) {
                _contacts.push_back(_raw[i].data);
                pair.impulse += _raw[i].data.normal * _raw[i].data.impulse;
            }
        }
        pair.contactCount = static_cast<uint32_t>(_contacts.size()) - pair.contactBegin;
        Vector3 va = pair.a->body != nullptr ? pair.a->body->preStepVelocity : Vector3::zero();
        Vector3 vb = pair.b->body != nullptr ? pair.b->body->preStepVelocity : Vector3::zero();
        // Velocity of b as seen from a; a collider without a body counts as still. If a falls at
        // (0, -5, 0) onto a static b, this is (0, 5, 0).
        pair.relativeVelocity = vb - va;
        _pairs.push_back(pair);
    }

    // Diff against the previous step (both lists are sorted by key).
    size_t p = 0, c = 0;
    // Merges the two lists: previous keys 1, 2, 4 and current keys 2, 3 give Exit 1, Stay 2, Enter
    // 3, Exit 4.
    while (p < _previous.size() || c < _pairs.size()) {
        // DropPairsOf has already dealt with this pair, so it gives no Exit; if its key is
        // touching again, it enters as new.
        if (p < _previous.size() && _previous[p].removed) {
            ++p;
            continue;
        }
        bool takePrev = c >= _pairs.size() || (p < _previous.size() && _previous[p].key < _pairs[c].key);
        bool takeCur = p >= _previous.size() || (c < _pairs.size() && _pairs[c].key < _previous[p].key);
        if (takePrev) {
            // The index of an Exit refers to _exited, that of the other kinds to _pairs.
            _events.push_back({PairEventKind::Exit, static_cast<uint32_t>(_exited.size())});
            _exited.push_back(_previous[p]);
            ++p;
        } else if (takeCur) {
            _events.push_back({PairEventKind::Enter, static_cast<uint32_t>(c)});
            ++c;
        } else {
            _pairs[c].announced = _previous[p].announced;
            // Sleeping pairs stay silent, except that one not yet announced still gets its Enter
            // instead of a Stay.
            if (!_pairs[c].sleeping || !_previous[p].announced) {
                _events.push_back({_previous[p].announced ? PairEventKind::Stay : PairEventKind::Enter,
                                   static_cast<uint32_t>(c)});
            }
            ++p;
            ++c;
        }
    }
}

void BulletWorld::DropPairsOf(const ColliderRecord* c, std::vector<PairState>* exits) {
    for (PairState& pair : _pairs) {
        if (pair.removed || (pair.a != c && pair.b != c)) continue;
        // Marked rather than erased, so that the indices held by _events and the key order needed
        // by the next merge stay intact.
        pair.removed = true;
        if (pair.announced && exits != nullptr) {
            PairState gone = pair;
            gone.contactCount = 0;
            gone.relativeVelocity = Vector3::zero();
            gone.impulse = Vector3::zero();
            exits->push_back(gone);
        }
    }
    // Exits of this step still to be delivered must not name a collider that is going away.
    for (PairState& pair : _exited) {
        if (pair.a == c || pair.b == c) pair.removed = true;
    }
}

}  // namespace Engine
