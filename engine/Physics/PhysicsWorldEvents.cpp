// Delivery of trigger and collision reports after a step, and of the exit reports a collider
// owes when it leaves the world. Every target is held by a Ref, so a handler may destroy what it
// touched (or anything else) without breaking the rest of the delivery.

#include <array>

#include "engine/Core/GameObject.h"
#include "engine/Core/ScratchCopy.h"
#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

namespace {

// The objects that hear about a collider's contacts: its own, and its body's when different.
std::array<GameObject*, 2> Receivers(Collider* self) {
    // The second slot stays null when the collider has no body or its body sits on the same
    // object, so one object never gets a report twice. A wheel collider on a child of a car's body
    // gives the wheel and the car; a collider on the car itself gives the car alone.
    std::array<GameObject*, 2> out{self->gameObject(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb != nullptr && rb->gameObject() != out[0]) {
        out[1] = rb->gameObject();
    }
    return out;
}

// Each object is checked as its turn comes, not when the list is made, so a handler on the
// collider's object that deactivates the body's object keeps the report from reaching it.
template <class Fn>
void ForEachReceiver(Collider* self, Fn&& fn) {
    for (GameObject* go : Receivers(self)) {
        if (go == nullptr || !go->activeInHierarchy() || go->IsDestroying()) continue;
        BehaviourMessages::ForEachBehaviour(go, fn);
    }
}

// self decides who hears the report and other is what they are told about, so a caller sends a
// pair twice with the roles swapped.
void SendTrigger(PairEventKind kind, Collider* self, Collider* other) {
    ForEachReceiver(self, [kind, other](Behaviour* b) {
        switch (kind) {
            case PairEventKind::Enter:
                BehaviourMessages::TriggerEnter(b, other);
                break;
            case PairEventKind::Stay:
                BehaviourMessages::TriggerStay(b, other);
                break;
            case PairEventKind::Exit:
                BehaviourMessages::TriggerExit(b, other);
                break;
        }
    });
}

// The collision must already be built from self's side, with other as its collider and the signs
// turned to match; all receivers of this side get the same object.
void SendCollision(PairEventKind kind, Collider* self, const Collision& collision) {
    ForEachReceiver(self, [kind, &collision](Behaviour* b) {
        switch (kind) {
            case PairEventKind::Enter:
                BehaviourMessages::CollisionEnter(b, collision);
                break;
            case PairEventKind::Stay:
                BehaviourMessages::CollisionStay(b, collision);
                break;
            case PairEventKind::Exit:
                BehaviourMessages::CollisionExit(b, collision);
                break;
        }
    });
}

// The body's object is named before the collider's own. Contacts, relative velocity and impulse
// keep their defaults here: DeliverPair fills them in afterwards, while exits sent by DeliverExits
// go out without them.
Collision CollisionWith(Collider* other) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = c.rigidbody != nullptr ? c.rigidbody->gameObject() : other->gameObject();
    c.transform = c.gameObject->transform();
    return c;
}

}  // namespace

// Works in two phases: the step's events are first copied to _pending with a Ref to each collider,
// and only then do handlers run, so colliders they destroy turn into null instead of dangling.
void PhysicsWorld::DeliverContacts() {
    _pending.clear();
    std::span<PairState> current = _bullet->currentPairs();
    std::span<const PairState> exited = _bullet->exitedPairs();
    for (const PairEvent& e : _bullet->pairEvents()) {
        // An event's index counts in the list its kind belongs to: exits in the ended pairs, enter
        // and stay in the current ones.
        const PairState& p = e.kind == PairEventKind::Exit ? exited[e.index] : current[e.index];
        if (p.removed) continue;
        _pending.push_back({static_cast<uint8_t>(e.kind), p.trigger, e.index, Ref<Collider>(p.a->owner),
                            Ref<Collider>(p.b->owner)});
    }
    // Triggers first, then collisions, each in pair order.
    for (int pass = 0; pass < 2; ++pass) {
        // With a collision, a trigger and another collision pending, the trigger goes out in pass
        // 0 and the two collisions follow in pass 1 in their old order.
        bool triggers = pass == 0;
        for (const PendingEvent& e : _pending) {
            if (e.trigger != triggers) continue;
            Collider* a = e.a.get();
            Collider* b = e.b.get();
            // A handler earlier in this delivery destroyed one of the two, so the rest of the
            // pair's report is dropped.
            if (a == nullptr || b == nullptr) continue;
            const PairState* pair;
            auto kind = static_cast<PairEventKind>(e.kind);
            if (kind == PairEventKind::Exit) {
                // The pair is looked up again by index and its removed flag tested again, because
                // a handler may have taken a collider out of the world since the list was made.
                pair = &_bullet->exitedPairs()[e.index];
                if (pair->removed) continue;
            } else {
                PairState& live = _bullet->currentPairs()[e.index];
                if (live.removed) continue;
                // Set before the handlers run, so whatever they set off already finds the pair
                // announced.
                if (kind == PairEventKind::Enter) live.announced = true;
                pair = &live;
            }
            DeliverPair(e.trigger, static_cast<int>(e.kind), *pair, a, b);
        }
    }
}

void PhysicsWorld::DeliverPair(bool trigger, int kindValue, const PairState& pair, Collider* a, Collider* b) {
    auto kind = static_cast<PairEventKind>(kindValue);
    Ref<Collider> refA(a), refB(b);
    if (trigger) {
        SendTrigger(kind, a, b);
        // The first side's handlers may have destroyed either collider, so both are resolved again
        // before the roles are swapped.
        if ((a = refA.get()) == nullptr || (b = refB.get()) == nullptr) return;
        SendTrigger(kind, b, a);
        return;
    }
    // The pair's contacts are one run in the shared array: a begin of 4 and a count of 3 cover
    // entries 4, 5 and 6.
    std::span<const ContactData> data = _bullet->contacts().subspan(pair.contactBegin, pair.contactCount);
    for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? refA.get() : refB.get();
        Collider* other = side == 0 ? refB.get() : refA.get();
        if (self == nullptr || other == nullptr) return;
        // Stored values are from a's side and are turned round for b. A normal of (0, 1, 0) with
        // impulse 5 gives a an impulse of (0, 5, 0) and b (0, -5, 0). The point's impulse uses the
        // normal already turned, so the sign must not be applied to it again.
        float sign = side == 0 ? 1.0f : -1.0f;
        _contactScratch.clear();
        for (const ContactData& d : data) {
            ContactPoint cp;
            cp.point = d.point;
            cp.normal = d.normal * sign;
            cp.separation = d.separation;
            cp.impulse = cp.normal * d.impulse;
            cp.thisCollider = self;
            cp.otherCollider = other;
            _contactScratch.push_back(cp);
        }
        Collision collision = CollisionWith(other);
        collision.relativeVelocity = pair.relativeVelocity * sign;
        collision.impulse = pair.impulse * sign;
        collision.contacts = _contactScratch;
        SendCollision(kind, self, collision);
    }
}

namespace {
// What is left of a pair for its exit report: no contact data, and Refs in place of record
// pointers, so it stays usable while handlers destroy things.
struct Exit {
    Ref<Collider> a, b;
    bool trigger;
};
// Serves only as a template argument and needs no definition. ReserveExitDelivery and DeliverExits
// must name the same two types to mean the same list.
struct ExitDeliverySite;
}  // namespace

void PhysicsWorld::ReserveExitDelivery(size_t n) {
    ScratchList<Exit, ExitDeliverySite>::Reserve(n);
}

// Sends reports in list order, with no separate pass for triggers.
void PhysicsWorld::DeliverExits(std::vector<PairState>& exits) {
    ScratchList<Exit, ExitDeliverySite> scratch;
    std::vector<Exit>& list = scratch.list();
    // All pairs are copied before the first handler runs. The records behind p.a and p.b are read
    // here, so they must still exist when this is called.
    for (const PairState& p : exits)
        list.push_back({Ref<Collider>(p.a->owner), Ref<Collider>(p.b->owner), p.trigger});
    for (const Exit& e : list) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            // Gives up this pair only; the pairs after it are still reported.
            if (self == nullptr || other == nullptr) break;
            if (e.trigger) {
                SendTrigger(PairEventKind::Exit, self, other);
            } else {
                SendCollision(PairEventKind::Exit, self, CollisionWith(other));
            }
        }
    }
}

}  // namespace Engine
