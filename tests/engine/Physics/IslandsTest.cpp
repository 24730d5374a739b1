// The engine's Bullet world visits only its bodies when it sorts them into islands each step;
// every body must still move exactly as under Bullet's own walk over all objects: through piles
// that merge and split, a joint, a kinematic pusher, sleep, and objects coming and going
// (including a body that leaves dynamic and comes back kinematic).

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Physics/BulletWorldParts.h"

namespace {

using namespace Engine;

// Holds one complete Bullet world with its shapes and bodies, run either by Bullet's stock class
// or by the engine's PhysicsDynamicsWorld. The test builds one of each, and Build and Step make
// the same calls in the same order on both, so any difference can only come from the world class.
// After each step Differences compares the bodies pairwise by index and the test stops at the
// first mismatch. A change to the scene therefore belongs in Build or Step, where both worlds get
// it.
struct World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::vector<BodyRecord*> noRecords;
    // Members are destroyed in reverse order, so the world goes before the solver, broadphase,
    // dispatcher and configuration it points to.
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape ground{btVector3(50.0f, 1.0f, 50.0f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::unique_ptr<btHingeConstraint> hinge;
    btRigidBody* pusher = nullptr;
    btRigidBody* top = nullptr;  // leaves at step 100, comes back kinematic at 150

    explicit World(bool narrowed) {
        if (narrowed)
            world =
                std::make_unique<PhysicsDynamicsWorld>(&dispatcher, &broadphase, &solver, &config, noRecords);
        else
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->setGravity(btVector3(0, -9.81f, 0));
    }
    // The bodies and statics are declared after the world and die before it, so they are taken out
    // here first. The hinge leaves ahead of the two bodies it refers to.
    ~World() {
        if (hinge) world->removeConstraint(hinge.get());
        for (auto& b : bodies)
            if (b->isInWorld()) world->removeRigidBody(b.get());
        // A removed object has no broadphase handle, so the static taken out at step 250 isn't
        // removed twice.
        for (auto& s : statics)
            if (s->getBroadphaseHandle() != nullptr) world->removeCollisionObject(s.get());
    }

    btRigidBody* Body(btCollisionShape* shape, float mass, btVector3 at, bool kinematic = false) {
        btVector3 inertia(0, 0, 0);
        // A mass of zero makes the body immovable, and its inertia stays zero.
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btTransform t(btQuaternion::getIdentity(), at);
        bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, shape, inertia));
        bodies.back()->setWorldTransform(t);
        if (kinematic) {
            bodies.back()->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            // The pusher is moved by hand and must never fall asleep.
            bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        }
        // The flags have to be set by now, as Bullet reads them here to choose the body's lists
        // and collision filter.
        world->addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    void Static(btVector3 at) {
        // A plain collision object, not a rigid body: it is in the world's object list but is
        // nothing the island walk has to move.
        statics.push_back(std::make_unique<btCollisionObject>());
        statics.back()->setCollisionShape(&box);
        statics.back()->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        statics.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world->addCollisionObject(statics.back().get());
    }

    void Build() {
        Body(&ground, 0.0f, {0, -1, 0});
        for (int i = 0; i < 40; ++i) {
            // Statics between the bodies in the world's list, some under the piles.
            Static({static_cast<float>(i % 8) * 3.0f - 12.0f, 0.5f, static_cast<float>(i / 8) * 3.0f + 8.0f});
            // Bodies are added at 0, 10, 20 and 30, in between the statics. For 10 the static is
            // at x -6, z 11 and the body falls onto it from y 2.
            if (i % 10 == 0)
                Body(&box, 1.0f,
                     {static_cast<float>(i % 8) * 3.0f - 12.0f, 2.0f,
                      static_cast<float>(i / 8) * 3.0f + 8.1f});
        }
        for (int level = 0; level < 3; ++level) {
            // Overwritten at each level, so `top` ends as the highest box of the first pile.
            top = Body(&box, 1.0f, {0.1f * level, 0.5f + 1.01f * level, 0});
            Body(&box, 2.0f, {4.0f, 0.5f + 1.01f * level, 0.05f * level});
        }
        btRigidBody* a = Body(&box, 1.0f, {-4, 3, 0});
        btRigidBody* b = Body(&box, 1.0f, {-4, 4.2f, 0});
        // Both pivots fall on y 3.6: 3 + 0.6 from the lower box and 4.2 - 0.6 from the upper.
        hinge = std::make_unique<btHingeConstraint>(*a, *b, btVector3(0, 0.6f, 0), btVector3(0, -0.6f, 0),
                                                    btVector3(0, 0, 1), btVector3(0, 0, 1));
        world->addConstraint(hinge.get(), true);
        Body(&box, 1.0f, {20, 0.5f, 20});  // alone, soon asleep
        pusher = Body(&box, 0.0f, {-3, 0.5f, 0.2f}, true);
    }

    void Step(int step) {
        btTransform t = pusher->getWorldTransform();
        // Over 400 steps the pusher travels 8 m, from x -3 to 5, through the piles at x 0 and x 4.
        t.setOrigin(t.getOrigin() + btVector3(0.02f, 0, 0));
        pusher->setWorldTransform(t);
        if (step == 100) world->removeRigidBody(top);
        if (step == 150) {
            top->setMassProps(0.0f, btVector3(0, 0, 0));
            // Must follow setMassProps, which marks a body of zero mass as static; this replaces
            // that flag with the kinematic one.
            top->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            world->addRigidBody(top);
        }
        if (step == 200) Body(&box, 1.0f, {4.0f, 6.0f, 0});
        if (step == 250) world->removeCollisionObject(statics[3].get());
        // With zero substeps Bullet advances by exactly the time given, so no remainder carries
        // over between calls.
        world->stepSimulation(1.0f / 50.0f, 0, 1.0f / 50.0f);
    }
};

std::string Differences(const World& a, const World& b, int step) {
    std::string out;
    for (size_t i = 0; i < a.bodies.size(); ++i) {
        const btRigidBody& x = *a.bodies[i];
        const btRigidBody& y = *b.bodies[i];
        const btVector3 xv = x.getLinearVelocity(), yv = y.getLinearVelocity();
        const btVector3 xw = x.getAngularVelocity(), yw = y.getAngularVelocity();
        // Compares bytes, without tolerance, so a difference in the last bit counts. Sleep state
        // and island tag must agree as well.
        if (std::memcmp(&x.getWorldTransform(), &y.getWorldTransform(), sizeof(btTransform)) != 0 ||
            std::memcmp(&xv, &yv, sizeof(btVector3)) != 0 || std::memcmp(&xw, &yw, sizeof(btVector3)) != 0 ||
            x.getActivationState() != y.getActivationState() || x.getIslandTag() != y.getIslandTag())
            out += "step " + std::to_string(step) + ": body " + std::to_string(i) + " differs\n";
    }
    return out;
}

TEST(IslandsTest, BodiesMoveExactlyAsUnderBulletsOwnIslandWalk) {
    World bullet(false), narrowed(true);
    bullet.Build();
    narrowed.Build();
    int sleeping = 0;
    for (int step = 0; step < 400; ++step) {
        bullet.Step(step);
        narrowed.Step(step);
        const std::string differences = Differences(bullet, narrowed, step);
        ASSERT_TRUE(differences.empty()) << differences;
        // Adds up sleeping bodies over all steps, so one body asleep for ten steps counts ten.
        for (auto& b : bullet.bodies) sleeping += b->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
    }
    // The scene did what it is for: bodies fell asleep on the way.
    EXPECT_GT(sleeping, 0);
}

}  // namespace
