#pragma once
// Internal to engine/Physics: Bullet's island manager with its two per-step walks narrowed to
// what can move. Bullet visits every collision object twice a step to number the dynamic ones
// for the island search and to mark the rest as outside any island; a level holds hundreds of
// statics and a handful of bodies. This one keeps the dynamic and kinematic bodies in the
// world's own order and visits only them, which leaves every island, tag and solver input as
// Bullet's walk would (statics keep the marks the last full walk gave them).
//
// The lists are taken again, by a full walk, on the step after the world gains or loses an
// object. The one thing this relies on: an object's kind (static, kinematic or dynamic) only
// changes while it is out of the world.

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <vector>

class btCollisionObject;

namespace Engine {

class PhysicsIslandManager final : public btSimulationIslandManager {
public:
    /// The world gained or lost an object: the next step walks it in full.
    void Invalidate() { _stale = true; }

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    void TakeLists(btCollisionWorld* world);

    /// Objects that take part in islands (neither static nor kinematic), in the world's order.
    std::vector<btCollisionObject*> _dynamic;
    /// Kinematic rigid bodies: outside the islands, but the solver reads and writes their marks.
    std::vector<btCollisionObject*> _kinematic;
    bool _stale = true;
    /// This step's update walked everything, so its store does too.
    bool _fullStep = false;
};

}  // namespace Engine
