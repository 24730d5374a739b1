#include "engine/Physics/PhysicsIslandManager.h"

#include <btBulletDynamicsCommon.h>

namespace Engine {

void PhysicsIslandManager::TakeLists(btCollisionWorld* world) {
    _dynamic.clear();
    _kinematic.clear();
    const btCollisionObjectArray& objects = world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        if (!o->isStaticOrKinematicObject())
            _dynamic.push_back(o);
        else if (o->isKinematicObject() && btRigidBody::upcast(o) != nullptr)
            _kinematic.push_back(o);
    }
}

void PhysicsIslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    _fullStep = _stale;
    if (_stale) {
        // Bullet's own walk sets every object's marks; the lists are taken alongside.
        _stale = false;
        TakeLists(world);
        btSimulationIslandManager::updateActivationState(world, dispatcher);
        return;
    }
    // The marks Bullet's walk writes, on the objects where they can differ from the last step.
    int index = 0;
    for (btCollisionObject* o : _dynamic) {
        o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(1.0f);
    }
    for (btCollisionObject* o : _kinematic) {
        o->setCompanionId(-1);
        o->setHitFraction(1.0f);
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void PhysicsIslandManager::storeIslandActivationState(btCollisionWorld* world) {
    if (_fullStep) {
        btSimulationIslandManager::storeIslandActivationState(world);
        return;
    }
    btUnionFind& unionFind = getUnionFind();
    int index = 0;
    for (btCollisionObject* o : _dynamic) {
        o->setIslandTag(unionFind.find(index));
        // The island build finds the object by its place in the world's list.
        unionFind.getElement(index).m_sz = o->getWorldArrayIndex();
        o->setCompanionId(-1);
        ++index;
    }
    for (btCollisionObject* o : _kinematic) {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
    }
}

}  // namespace Engine
