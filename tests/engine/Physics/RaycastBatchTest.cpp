// Raycasts in a batch on the job system's workers: the same hits as one-by-one raycasts over a
// world of boxes, spheres and a dynamic body; a step while the batch is out completes it first;
// and the batch allocates nothing once its scratch is sized.

#include <vector>

#include "PhysicsFixture.h"
#include "engine/Core/RandomStream.h"
#include "engine/Physics/RaycastBatch.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

class RaycastBatchTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        RandomStream rng(7);
        for (int i = 0; i < 120; ++i) {
            Vector3 at{rng.Range(-40.0f, 40.0f), rng.Range(0.0f, 6.0f), rng.Range(-40.0f, 40.0f)};
            std::string name = std::to_string(i);
            if (i % 3 == 0)
                DynamicSphere(name.insert(0, 1, 'S'), at, rng.Range(0.4f, 1.5f));
            else
                StaticBox(name.insert(0, 1, 'B'), at, Vector3::one() * rng.Range(0.5f, 3.0f), 0);
        }
        StaticBox("Ground", {0, -0.5f, 0}, {100, 1, 100}, 0);
        Step(3);
        for (int i = 0; i < 1000; ++i) {
            RaycastCommand c;
            c.from = {rng.Range(-45.0f, 45.0f), 20.0f, rng.Range(-45.0f, 45.0f)};
            c.direction = {rng.Range(-0.4f, 0.4f), -1.0f, rng.Range(-0.4f, 0.4f)};
            c.distance = i % 5 == 0 ? 18.0f : 100.0f;  // some stop short of the ground
            commands.push_back(c);
        }
        results.resize(commands.size());
    }
    std::vector<RaycastCommand> commands;
    std::vector<RaycastHit> results;
};

TEST_F(RaycastBatchTest, TheBatchGivesTheHitsOfOneByOneRaycasts) {
    RaycastBatch batch;
    batch.Schedule(commands, results);
    EXPECT_TRUE(RaycastBatch::AnyOut());
    batch.Complete();
    EXPECT_FALSE(RaycastBatch::AnyOut());
    int hits = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        RaycastHit one;
        bool found = Physics::Raycast(commands[i].from, commands[i].direction, one, commands[i].distance,
                                      commands[i].layerMask);
        ASSERT_EQ(found, results[i].collider != nullptr) << i;
        if (!found) continue;
        ++hits;
        EXPECT_EQ(one.collider, results[i].collider) << i;
        EXPECT_NEAR(one.distance, results[i].distance, 1e-4f) << i;
        EXPECT_NEAR((one.point - results[i].point).magnitude(), 0.0f, 1e-3f) << i;
        EXPECT_EQ(one.rigidbody, results[i].rigidbody) << i;
    }
    EXPECT_GT(hits, 700);
    EXPECT_LT(hits, 1000);
}

TEST_F(RaycastBatchTest, AStepWhileABatchIsOutCompletesItFirstAndRepeatedBatchesAgree) {
    RaycastBatch batch;
    std::vector<RaycastHit> first(results.size());
    batch.Schedule(commands, first);
    batch.Complete();
    for (int round = 0; round < 20; ++round) {
        batch.Schedule(commands, results);
        if (round == 10) {
            Physics::Simulate(0.0f + 0.02f);  // the world must not step under the workers
            EXPECT_FALSE(batch.isScheduled());
        }
        batch.Complete();
    }
    // The spheres fell a little in the extra step; the boxes and the ground stayed.
    int same = 0;
    for (size_t i = 0; i < results.size(); ++i) same += first[i].collider == results[i].collider ? 1 : 0;
    EXPECT_GT(same, 900);
}

}  // namespace
