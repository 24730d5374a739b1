#pragma once
// Internal to engine/Physics: the Bullet subclasses the world plugs in: the broadphase filter
// (layers, ignored pairs, which kinds of objects meet), the dispatcher (lets kinematic triggers
// meet statics) and the solver. Also the lookup from a Bullet shape wrapper to its collider.

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <type_traits>
#include <vector>

#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/PhysicsIslandManager.h"

namespace Engine {

class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletWorld* world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    /// The object-level rules (no layer or ignore check): which kinds of objects meet.
    static bool KindsMeet(const ObjectTag& a, const ObjectTag& b);

private:
    const BulletWorld* _world;
};

class PhysicsDispatcher final : public btCollisionDispatcher {
public:
    explicit PhysicsDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    /// The broadphase filter has already decided; only sleeping pairs and joint-linked bodies
    /// are skipped here.
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

/// Bullet's world with its per-step walks narrowed to what can move: of the hundreds of statics
/// none is kinematic or awake (they are moved by hand, their boxes refreshed then), so saving
/// kinematic states and refreshing awake boxes only visit the bodies and the triggers riding on
/// them, in the world's own order.
/// Its island manager walks the bodies only (see PhysicsIslandManager).
class PhysicsDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* config,
                         const std::vector<BodyRecord*>& bodies);

    void saveKinematicState(btScalar timeStep) override;
    void updateAabbs() override;

    // Every way in or out of the world renews the island manager's lists.
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

private:
    const std::vector<BodyRecord*>& _bodies;
    std::vector<btCollisionObject*> _awake;
    PhysicsIslandManager _islands;
};

inline const ObjectTag* TagOf(const btCollisionObject* o) {
    return o != nullptr ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

/// The collider a (possibly nested) shape wrapper belongs to: the nearest tagged shape.
inline ColliderRecord* ColliderOf(const btCollisionObjectWrapper* wrap) {
    for (const btCollisionObjectWrapper* w = wrap; w != nullptr; w = w->m_parent) {
        if (void* p = w->getCollisionShape()->getUserPointer()) return static_cast<ColliderRecord*>(p);
    }
    const ObjectTag* tag = wrap != nullptr ? TagOf(wrap->getCollisionObject()) : nullptr;
    return tag != nullptr ? tag->single : nullptr;
}

/// Removes item from an unordered list in O(1), fixing the index of the element moved into its place.
template <class T>
inline void SwapRemove(std::vector<T*>& list, T* item, int& index) {
    if (index < 0) return;
    size_t i = static_cast<size_t>(index);
    list[i] = list.back();
    list.pop_back();
    if (i < list.size()) {
        if constexpr (std::is_same_v<T, ColliderRecord>) {
            list[i]->staticIndex = static_cast<int>(i);
        } else {
            list[i]->listIndex = static_cast<int>(i);
        }
    }
    (void)item;
    index = -1;
}

}  // namespace Engine
