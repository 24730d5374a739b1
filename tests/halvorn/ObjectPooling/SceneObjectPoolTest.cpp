/*
 * Checks how a SceneObjectPool makes, hands out, takes back and destroys clones of a template. Pop
 * reuses an idle clone or makes a new one, Push deactivates a clone and moves it under a shared
 * container, and lookup tables lead from a template or an instance to its pool. Allocate stocks
 * idle clones ahead of time, and DisposePool destroys the idle ones but leaves those handed out
 * alone. Count ties counters to the pool's callbacks, so that a test can tell a reused clone from
 * a new one.
 */
#include <stdexcept>
#include <vector>

#include "Halvorn/ObjectPooling/SceneObjectPool.h"
#include "PoolFixture.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Templates.h"

using namespace Halvorn::ObjectPooling;
using namespace PoolTest;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

class SceneObjectPoolTest : public PoolFixture {
protected:
    /// Counts the pool's callbacks.
    struct Counts {
        int created = 0, popped = 0, pushed = 0, disposed = 0, poolDisposed = 0;
    };
    // Subscribe before the calls to be measured, as the counters start at zero and see just the
    // events raised after this point.
    void Count(SceneObjectPool& pool, Counts& counts) {
        pool.OnInstanceCreated.Subscribe(nullptr, [&counts](GameObject*) { ++counts.created; });
        pool.OnInstancePopped.Subscribe(nullptr, [&counts](GameObject*) { ++counts.popped; });
        pool.OnInstancePushed.Subscribe(nullptr, [&counts](GameObject*) { ++counts.pushed; });
        pool.OnInstanceDisposed.Subscribe(nullptr, [&counts](GameObject*) { ++counts.disposed; });
        pool.OnPoolDisposed.Subscribe(nullptr, [&counts] { ++counts.poolDisposed; });
    }
};

TEST_F(SceneObjectPoolTest, PopOnAnEmptyPoolClonesTheTemplateOnce) {
    GameObject* coin = MakeTemplate("Coin");
    auto pool = SceneObjectPool::CreatePool(coin);
    Counts counts;
    Count(*pool, counts);
    // Creating a pool clones nothing; the first instance is made by the Pop below.
    EXPECT_EQ(pool->PoolObjectsCount(), 0);

    GameObject* instance = pool->Pop(Vector3(1, 2, 3));
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, coin);
    EXPECT_EQ(instance->name(), "Coin");
    EXPECT_TRUE(instance->activeSelf());
    EXPECT_EQ(instance->transform()->parent(), SceneObjectPool::poolContainer()->transform());
    EXPECT_EQ(instance->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(instance->transform()->rotation(), Quaternion::identity());
    EXPECT_EQ(counts.created, 1);
    EXPECT_EQ(counts.popped, 1);
    // A clone made on demand goes straight to the caller, so the idle count stays at 0.
    EXPECT_EQ(pool->PoolObjectsCount(), 0);
    EXPECT_EQ(SceneObjectPool::poolContainer()->name(), "SceneObjectPoolContainer");
}

TEST_F(SceneObjectPoolTest, PopPlacesTheInstanceUnderTheParentInWorldSpace) {
    auto pool = SceneObjectPool::CreatePool(MakeTemplate("Ring"));
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    Quaternion turn = Quaternion::Euler(0, 90, 0);
    GameObject* ring = pool->Pop(Vector3(12, 1, 0), turn, parent->transform(), false);
    EXPECT_EQ(ring->transform()->parent(), parent->transform());
    EXPECT_TRUE((ring->transform()->position() - Vector3(12, 1, 0)).magnitude() < 1e-4f);
    // The parent stands at (10, 0, 0) without rotation, so world (12, 1, 0) becomes local (2, 1,
    // 0). Taking the position as local would have put the ring at world (22, 1, 0).
    EXPECT_TRUE((ring->transform()->localPosition() - Vector3(2, 1, 0)).magnitude() < 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(ring->transform()->rotation(), turn), 0.0f, 1e-3f);
    EXPECT_TRUE(ring->activeInHierarchy());
}

TEST_F(SceneObjectPoolTest, APushedInstanceIsNeverHandedOutTwice) {
    auto pool = SceneObjectPool::CreatePool(MakeTemplate("Coin"));
    Counts counts;
    Count(*pool, counts);
    GameObject* parent = GameObject::Create("Level");
    // Popped under another parent, so that the check after Push proves the move back to the
    // container.
    GameObject* a = pool->Pop(Vector3::zero(), Quaternion::identity(), parent->transform(), true);
    pool->Push(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), SceneObjectPool::poolContainer()->transform());
    pool->Push(a);  // already idle: nothing changes
    EXPECT_EQ(counts.pushed, 1);
    EXPECT_EQ(pool->PoolObjectsCount(), 1);

    // The double push left a single idle entry. The first Pop takes it and the second has to
    // clone, which brings created from 1 to 2. A duplicate entry would hand the same object to two
    // users.
    GameObject* first = pool->Pop(Vector3::zero());
    GameObject* second = pool->Pop(Vector3::zero());
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
    EXPECT_EQ(counts.created, 2);
}

TEST_F(SceneObjectPoolTest, TablesFindPoolsByTemplateAndByInstance) {
    GameObject* coinTemplate = MakeTemplate("Coin");
    GameObject* gemTemplate = MakeTemplate("Gem");
    auto coins = SceneObjectPool::CreatePool(coinTemplate);
    auto gems = SceneObjectPool::CreatePool(gemTemplate);
    // A template can have one pool at a time. A second CreatePool throws and leaves the first pool
    // in the table, as the lookup below shows.
    EXPECT_THROW(SceneObjectPool::CreatePool(coinTemplate), std::invalid_argument);
    EXPECT_EQ(SceneObjectPool::GetPoolOfTemplate(coinTemplate), coins);
    EXPECT_EQ(SceneObjectPool::GetPoolOfTemplate(gemTemplate), gems);

    GameObject* coin = coins->Pop(Vector3::zero());
    EXPECT_EQ(SceneObjectPool::GetPoolOfInstance(coin), coins);
    GameObject* stranger = GameObject::Create("Stranger");
    EXPECT_EQ(SceneObjectPool::GetPoolOfInstance(stranger), nullptr);
    EXPECT_EQ(SceneObjectPool::GetPoolOfTemplate(stranger), nullptr);

    // Pushing into another pool moves the instance there; the table keeps its first pool.
    gems->Push(coin);
    EXPECT_EQ(gems->PoolObjectsCount(), 1);
    EXPECT_EQ(SceneObjectPool::GetPoolOfInstance(coin), coins);
    EXPECT_EQ(gems->Pop(Vector3::zero()), coin);

    // An instance that is gone is not found, even if its address comes back.
    Engine::Object::DestroyImmediate(coin);
    EXPECT_EQ(SceneObjectPool::GetPoolOfInstance(coin), nullptr);
}

TEST_F(SceneObjectPoolTest, DisposePoolDestroysOnlyIdleClones) {
    GameObject* coinTemplate = MakeTemplate("Coin");
    auto pool = SceneObjectPool::CreatePool(coinTemplate);
    Counts counts;
    Count(*pool, counts);
    pool->Allocate(5);
    EXPECT_EQ(pool->PoolObjectsCount(), 5);
    // Two of the five allocated clones go out, which leaves three idle ones for DisposePool.
    Engine::Ref<GameObject> out1 = pool->Pop(Vector3::zero());
    Engine::Ref<GameObject> out2 = pool->Pop(Vector3::zero());
    std::vector<Engine::Ref<GameObject>> idle;
    Engine::Transform* container = SceneObjectPool::poolContainer()->transform();
    // Clones popped without a parent also sit under the container, so the active flag is what
    // tells idle ones from those handed out.
    for (int i = 0; i < container->childCount(); ++i)
        if (!container->GetChild(i)->gameObject()->activeSelf())
            idle.emplace_back(container->GetChild(i)->gameObject());
    ASSERT_EQ(idle.size(), 3u);

    pool->DisposePool();
    EXPECT_EQ(counts.disposed, 3);
    EXPECT_EQ(counts.poolDisposed, 1);
    EXPECT_EQ(pool->PoolObjectsCount(), 0);
    EXPECT_EQ(SceneObjectPool::GetPoolOfTemplate(coinTemplate), nullptr);
    // The references are read after a full frame, so the check also holds when destruction waits
    // for the end of the frame.
    Tick();
    for (auto& r : idle) EXPECT_FALSE(r);
    EXPECT_TRUE(out1 && out2);
    // Disposal drops the template's entry but keeps those of instances still in use, so they can
    // find their way back to this pool.
    EXPECT_EQ(SceneObjectPool::GetPoolOfInstance(out1.get()), pool);

    // The pool still works, and the template may get a new pool.
    EXPECT_NE(pool->Pop(Vector3::zero()), nullptr);
    // The template's entry is gone, so this call does not throw as it would for a template that
    // still has a pool.
    EXPECT_NE(SceneObjectPool::CreatePool(coinTemplate), nullptr);
}

TEST_F(SceneObjectPoolTest, IdleClonesSurviveSceneLoadsAndHandedOutOnesGoWithTheirScene) {
    std::shared_ptr<SceneObjectPool> pool;
    Engine::Ref<GameObject> handedOut;
    // The pool and the handed-out clone are kept in variables outside the scene callback, so they
    // can be examined after LevelA is gone.
    Engine::SceneManager::RegisterScene("Scenes/LevelA", 1, [&](Engine::Scene) {
        GameObject* coinTemplate = MakeTemplate("Coin");
        pool = SceneObjectPool::CreatePool(coinTemplate);
        pool->Allocate(3);
        // The parent belongs to LevelA, which ties this clone to that scene. The two clones left
        // idle are under the container and outlive the load.
        handedOut = pool->Pop(Vector3::zero(), Quaternion::identity(),
                              GameObject::Create("Level")->transform(), true);
    });
    Engine::SceneManager::RegisterScene("Scenes/LevelB", 2,
                                        [](Engine::Scene) { GameObject::Create("Other"); });
    Engine::SceneManager::LoadScene("LevelA");
    Tick();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->PoolObjectsCount(), 2);

    Engine::SceneManager::LoadScene("LevelB");
    Tick();
    EXPECT_FALSE(handedOut);
    EXPECT_EQ(pool->PoolObjectsCount(), 2);
    ASSERT_NE(SceneObjectPool::poolContainer(), nullptr);
    // The template went with LevelA; the idle clones are still there to hand out.
    EXPECT_NE(pool->Pop(Vector3::zero()), nullptr);
    // Two idle clones serve these two pops, which brings the count to 0 without needing the
    // destroyed template.
    EXPECT_NE(pool->Pop(Vector3::zero()), nullptr);
    EXPECT_EQ(pool->PoolObjectsCount(), 0);
}

TEST_F(SceneObjectPoolTest, AnIdleCloneDestroyedElsewhereIsSkipped) {
    auto pool = SceneObjectPool::CreatePool(MakeTemplate("Coin"));
    pool->Allocate(2);
    GameObject* top = pool->Pop(Vector3::zero());
    pool->Push(top);
    Engine::Object::DestroyImmediate(top);
    // The destroyed clone no longer counts, so 2 idle clones become 1.
    EXPECT_EQ(pool->PoolObjectsCount(), 1);
    GameObject* next = pool->Pop(Vector3::zero());
    EXPECT_NE(next, nullptr);
    // The one live idle clone went out as next, so this Pop has to make another. Getting next
    // again would mean that it was still listed as idle.
    EXPECT_NE(pool->Pop(Vector3::zero()), next);
}

TEST_F(SceneObjectPoolTest, ARegisteredTemplateFactoryCanBePooled) {
    Engine::Templates::Register("Spark", [] {
        GameObject* root = GameObject::Create("Spark");
        GameObject::Create("Glow", root->transform());
        return root;
    });
    auto pool = SceneObjectPool::CreatePool(Engine::Templates::Get("Spark"));
    // The table goes by the template object, so this works because Get returns the same object for
    // a name on repeated calls. A fresh object from the factory would find no pool here, and the
    // CreatePool below would not throw.
    EXPECT_EQ(SceneObjectPool::GetPoolOfTemplate(Engine::Templates::Get("Spark")), pool);
    EXPECT_THROW(SceneObjectPool::CreatePool(Engine::Templates::Get("Spark")), std::invalid_argument);
    GameObject* spark = pool->Pop(Vector3(0, 5, 0));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name(), "Spark");
    // The clone brings the template's child along, not just the root object.
    EXPECT_EQ(spark->transform()->childCount(), 1);
    EXPECT_EQ(SceneObjectPool::GetPoolOfInstance(spark), pool);
}

}  // namespace
