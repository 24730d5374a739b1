/*
 * Runs a pooled object's despawn delay in fixed frame steps and checks where the object ends up.
 * MakePool sets the delay on the template, and the clones that Pop hands out carry it. Covered are
 * the return to the pool, a paused game, and an object that no pool owns.
 */
#include "Halvorn/ObjectPooling/PushToPoolAfterDelay.h"
#include "Halvorn/ObjectPooling/SceneObjectPool.h"
#include "PoolFixture.h"
#include "engine/Core/Time.h"

using namespace Halvorn::ObjectPooling;
using namespace PoolTest;
using Engine::GameObject;
using Engine::Vector3;

namespace {

class PushToPoolAfterDelayTest : public PoolFixture {
protected:
    std::shared_ptr<SceneObjectPool> MakePool(float despawnAfter) {
        GameObject* effect = MakeTemplate("Effect");
        effect->AddComponent<PushToPoolAfterDelay>()->DespawnAfter = despawnAfter;
        return SceneObjectPool::CreatePool(effect);
    }
};

TEST_F(PushToPoolAfterDelayTest, ReturnsTheObjectOnceItsTimeHasPassed) {
    auto pool = MakePool(1.0f);
    GameObject* effect = pool->Pop(Vector3::zero());
    Tick(3, 0.25);  // steps that add up exactly
    EXPECT_TRUE(effect->activeSelf());
    Tick(1, 0.25);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(pool->PoolObjectsCount(), 1);

    // The next period starts when it is handed out again.
    EXPECT_EQ(pool->Pop(Vector3::zero()), effect);
    // Ten frames of 0.02 make 0.2 of the 1.0 delay. Time kept from the first period would push the
    // object back at once.
    Tick(10, 0.02);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_FALSE(effect->GetComponent<PushToPoolAfterDelay>()->isDespawned());
}

TEST_F(PushToPoolAfterDelayTest, StandsStillWhileTheGameIsPaused) {
    auto pool = MakePool(0.5f);
    GameObject* effect = pool->Pop(Vector3::zero());
    Engine::Time::SetTimeScale(0.0f);
    // This is 4 seconds of unscaled time against a delay of 0.5, so a delay that ignored the time
    // scale would run out here.
    Tick(200, 0.02);
    EXPECT_TRUE(effect->activeSelf());
    Engine::Time::SetTimeScale(1.0f);
    Tick(30, 0.02);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(PushToPoolAfterDelayTest, AnObjectOfNoPoolIsDestroyedWithAWarning) {
    Engine::LogCapture log;
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<PushToPoolAfterDelay>()->DespawnAfter = 0.1f;
    Engine::Ref<GameObject> ref = loose;
    Tick(10, 0.02);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "belongs to no pool"));
}

}  // namespace
