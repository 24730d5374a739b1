/*
 * Tests the pool that clones a component together with its GameObject. CreatePool ties a pool to
 * an inactive template, Allocate makes idle clones in advance, Pop hands one out placed and
 * active, and Push takes it back. Pools can be found again from a template or an instance through
 * tables kept for each component type, which the fixture clears around each test. Events report
 * when clones are created and disposed.
 */
#include "Halvorn/ObjectPooling/ComponentObjectPool.h"
#include "PoolFixture.h"
#include "engine/Core/Behaviour.h"

using namespace Halvorn::ObjectPooling;
using namespace PoolTest;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace PoolTest {

class Bullet : public Engine::Clonable<Bullet, Engine::Behaviour> {
public:
    // The test gives its template 7, so a clone that shows 7 was copied from the template and not
    // freshly built with this default.
    int damage = 1;
};
class Spark : public Engine::Clonable<Spark, Engine::Behaviour> {};

}  // namespace PoolTest

namespace {

class ComponentObjectPoolTest : public PoolFixture {};

// The object is switched off before the component is added, so the component starts out on an
// inactive object. Pop is expected to hand out active clones all the same.
template <class T>
T* MakeComponentTemplate(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<T>();
}

TEST_F(ComponentObjectPoolTest, PopsClonesOfTheTemplateComponent) {
    Bullet* bulletTemplate = MakeComponentTemplate<Bullet>("Bullet");
    bulletTemplate->damage = 7;
    auto pool = ComponentObjectPool<Bullet>::CreatePool(bulletTemplate);
    int created = 0;
    pool->OnInstanceCreated.Subscribe(nullptr, [&created](Bullet*) { ++created; });
    pool->Allocate(2);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(pool->PoolObjectsCount(), 2);

    Bullet* bullet = pool->Pop(Vector3(0, 1, 0));
    EXPECT_NE(bullet, bulletTemplate);
    EXPECT_EQ(bullet->damage, 7);
    EXPECT_EQ(bullet->gameObject()->name(), "Bullet");
    EXPECT_TRUE(bullet->isActiveAndEnabled());
    EXPECT_EQ(ComponentObjectPool<Bullet>::GetPoolOfInstance(bullet), pool);
    EXPECT_EQ(ComponentObjectPool<Bullet>::GetPoolOfTemplate(bulletTemplate), pool);
    // Pop took one of the two idle clones, so nothing new was created.
    EXPECT_EQ(created, 2);
}

TEST_F(ComponentObjectPoolTest, AnIdleComponentPushedAgainIsStillHandedOutOnce) {
    auto pool = ComponentObjectPool<Bullet>::CreatePool(MakeComponentTemplate<Bullet>("Bullet"));
    Bullet* a = pool->Pop(Vector3::zero());
    pool->Push(a);
    // If the second Push were stored, the idle list would hold a twice and the two Pops below
    // would give the same bullet to two owners. The count stays 1, and the second Pop makes a new
    // clone.
    pool->Push(a);
    EXPECT_EQ(pool->PoolObjectsCount(), 1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    Bullet* first = pool->Pop(Vector3::zero());
    Bullet* second = pool->Pop(Vector3::zero());
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
}

TEST_F(ComponentObjectPoolTest, PopWithUpdateLocalPositionFlattensTheLocalDepth) {
    auto pool = ComponentObjectPool<Bullet>::CreatePool(MakeComponentTemplate<Bullet>("Bullet"));
    GameObject* parent = GameObject::Create("Canvas");
    parent->transform()->SetPosition(Vector3(0, 0, 5));
    Quaternion tilt = Quaternion::Euler(0, 0, 30);
    // The position is given in world space. Under a parent at depth 5, depth 8 is 3 locally, and
    // the last argument, true, sets that to 0. The later call with false differs only there and
    // keeps the 3.
    Bullet* b = pool->Pop(Vector3(1, 2, 8), tilt, parent->transform(), true, true);
    Engine::Transform* t = b->transform();
    EXPECT_EQ(t->parent(), parent->transform());
    EXPECT_TRUE((t->localPosition() - Vector3(1, 2, 0)).magnitude() < 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), tilt), 0.0f, 1e-3f);

    Bullet* kept = pool->Pop(Vector3(1, 2, 8), tilt, parent->transform(), true, false);
    EXPECT_TRUE((kept->transform()->localPosition() - Vector3(1, 2, 3)).magnitude() < 1e-4f);
}

TEST_F(ComponentObjectPoolTest, EachComponentTypeHasItsOwnContainer) {
    auto bullets = ComponentObjectPool<Bullet>::CreatePool(MakeComponentTemplate<Bullet>("Bullet"));
    auto sparks = ComponentObjectPool<Spark>::CreatePool(MakeComponentTemplate<Spark>("Spark"));
    GameObject* bulletContainer = ComponentObjectPool<Bullet>::poolContainer();
    GameObject* sparkContainer = ComponentObjectPool<Spark>::poolContainer();
    ASSERT_NE(bulletContainer, nullptr);
    ASSERT_NE(sparkContainer, nullptr);
    // Both containers carry the same name, so only the pointers show that the types do not share
    // one.
    EXPECT_NE(bulletContainer, sparkContainer);
    EXPECT_EQ(bulletContainer->name(), "ComponentObjectPoolContainer");
    EXPECT_EQ(sparkContainer->name(), "ComponentObjectPoolContainer");
    EXPECT_EQ(ComponentObjectPool<Spark>::GetPoolOfTemplate(nullptr), nullptr);
}

TEST_F(ComponentObjectPoolTest, DisposePoolDestroysIdleClonesAndFreesTheTemplate) {
    Bullet* bulletTemplate = MakeComponentTemplate<Bullet>("Bullet");
    auto pool = ComponentObjectPool<Bullet>::CreatePool(bulletTemplate);
    pool->Allocate(3);
    // This leaves two idle clones of three. The reference is an Engine::Ref so that it can still
    // be asked after the disposal whether its object exists.
    Engine::Ref<Bullet> out = pool->Pop(Vector3::zero());
    int disposed = 0;
    pool->OnInstanceDisposed.Subscribe(nullptr, [&disposed](Bullet*) { ++disposed; });
    pool->DisposePool();
    // The frame lets the destruction finish before the survivors are counted.
    Tick();
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(out);
    EXPECT_EQ(ComponentObjectPool<Bullet>::GetPoolOfTemplate(bulletTemplate), nullptr);
    // Disposing removes the two idle clones from the container but not the container itself, which
    // keeps one child.
    EXPECT_EQ(ComponentObjectPool<Bullet>::poolContainer()->transform()->childCount(), 1);
}

}  // namespace
