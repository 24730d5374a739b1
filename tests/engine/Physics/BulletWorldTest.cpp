// The Bullet-side layer on its own: records driven directly, without game objects.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Physics/BulletWorld.h"
#include "engine/Physics/ColliderShapes.h"

namespace Engine {
namespace {

// The world is given raw pointers while the tests own the records, so each test removes its
// records from the world before they are destroyed.
class BulletWorldTest : public ::testing::Test {
protected:
    // half is measured from the centre, so a box at y = -0.5 with half height 0.5 has its top at
    // 0. The null body makes the collider static.
    std::unique_ptr<ColliderRecord> StaticBox(Vector3 position, Vector3 half) {
        auto c = std::make_unique<ColliderRecord>();
        ColliderShapes::BuildBox(*c, Vector3::zero(), half);
        world.AddCollider(c.get(), nullptr, {position, Quaternion::identity()}, Vector3::one());
        return c;
    }

    struct Body {
        std::unique_ptr<BodyRecord> body;
        std::unique_ptr<ColliderRecord> collider;
    };
    Body DynamicSphere(Vector3 position, float radius, float mass = 1.0f) {
        Body b{std::make_unique<BodyRecord>(), std::make_unique<ColliderRecord>()};
        b.body->mass = mass;
        b.body->angularDrag = 0.0f;
        // The body is added first because the collider below is attached to it.
        world.AddBody(b.body.get(), {position, Quaternion::identity()});
        ColliderShapes::BuildSphere(*b.collider, Vector3::zero(), radius);
        world.AddCollider(b.collider.get(), b.body.get(), {position, Quaternion::identity()}, Vector3::one());
        return b;
    }

    void TearDown() override {
        for (auto* c : colliders) world.RemoveCollider(c, nullptr);
    }

    BulletWorld world;
    std::vector<ColliderRecord*> colliders;
};

TEST_F(BulletWorldTest, FreeFallFollowsSemiImplicitEulerAndDampingLaw) {
    world.SetGravity({0, -10, 0});
    Body b = DynamicSphere({0, 100, 0}, 0.5f);
    b.body->drag = 0.5f;
    float v = 0.0f;
    const float dt = 0.02f;
    for (int i = 0; i < 50; ++i) {
        world.Step(dt);
        // Gravity is applied before damping. The first step gives -0.2 / 1.01, about -0.198, and
        // 50 steps cover one second.
        v = (v - 10.0f * dt) / (1.0f + 0.5f * dt);
    }
    EXPECT_NEAR(b.body->body->getLinearVelocity().y(), v, 1e-4f);
    world.RemoveCollider(b.collider.get(), nullptr);
    world.RemoveBody(b.body.get());
}

TEST_F(BulletWorldTest, SphereRestsOnBoxAndReportsContactPair) {
    auto ground = StaticBox({0, -0.5f, 0}, {10, 0.5f, 10});
    Body b = DynamicSphere({0, 0.6f, 0}, 0.5f);
    bool entered = false;
    for (int i = 0; i < 100; ++i) {
        world.Step(0.02f);
        // Gathers the contacts of the step just taken; the events read below come from this call,
        // so it has to follow every Step.
        world.CollectContacts();
        for (const PairEvent& e : world.pairEvents()) {
            if (e.kind == PairEventKind::Enter) {
                entered = true;
                // The event's index points into currentPairs, where the pair is marked as
                // reported.
                world.currentPairs()[e.index].announced = true;
            }
        }
    }
    EXPECT_TRUE(entered);
    // At rest the centre is one radius above the box, whose top is at 0.
    EXPECT_NEAR(b.body->pose.position.y, 0.5f, 0.02f);
    world.RemoveCollider(b.collider.get(), nullptr);
    world.RemoveBody(b.body.get());
    world.RemoveCollider(ground.get(), nullptr);
}

TEST_F(BulletWorldTest, RaycastHitsStaticBoxFromAbove) {
    auto box = StaticBox({0, 0, 0}, {1, 1, 1});
    QueryHit hit;
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, Mathf::Infinity, {}, hit));
    EXPECT_EQ(hit.collider, box.get());
    // The ray starts at y = 10 and meets the top face at y = 1.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    world.RemoveCollider(box.get(), nullptr);
}

}  // namespace
}  // namespace Engine
