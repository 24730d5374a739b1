/*
 * Tests the pool for plain C++ objects, which needs no engine and no fixture. Pop passes ownership
 * to the caller as a unique_ptr and Push takes it back; constructor arguments matter only when an
 * object has to be built. The events, recorded in order, show which of the two happened.
 */
#include <string>
#include <vector>

#include "Halvorn/ObjectPooling/ObjectPool.h"
#include "PoolFixture.h"

using namespace Halvorn::ObjectPooling;

namespace {

struct Path {
    explicit Path(int capacity = 8, std::string tag = "path") : tag(std::move(tag)) {
        points.reserve(capacity);
    }
    std::vector<int> points;
    std::string tag;
};

TEST(ObjectPoolTest, PopConstructsWhenEmptyAndReusesPushedObjects) {
    auto pool = ObjectPool<Path>::CreatePool();
    std::vector<std::string> events;
    auto created = pool->OnInstanceCreated.Subscribe([&](Path* p) { events.push_back("created " + p->tag); });
    auto popped = pool->OnInstancePopped.Subscribe([&](Path* p) { events.push_back("popped " + p->tag); });
    auto pushed = pool->OnInstancePushed.Subscribe([&](Path* p) { events.push_back("pushed " + p->tag); });

    std::unique_ptr<Path> a = pool->Pop(64, "a");
    EXPECT_EQ(a->points.capacity(), 64u);
    Path* raw = a.get();
    pool->Push(std::move(a));
    pool->Push(nullptr);
    // The arguments are ignored because an idle object exists: the same address comes back, its
    // tag is still "a", and no second "created" is recorded. The null pushed before it left no
    // event and no entry.
    std::unique_ptr<Path> again = pool->Pop(1, "unused");
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(events, (std::vector<std::string>{"created a", "popped a", "pushed a", "popped a"}));
}

TEST(ObjectPoolTest, AllocateAndDispose) {
    ObjectPool<Path> pool;
    // Builds three objects, passing 4 to each constructor.
    pool.Allocate(3, 4);
    EXPECT_EQ(pool.PoolObjectsCount(), 3);
    std::unique_ptr<Path> out = pool.Pop();
    int disposed = 0, poolDisposed = 0;
    auto d = pool.OnInstanceDisposed.Subscribe([&](Path*) { ++disposed; });
    auto pd = pool.OnPoolDisposed.Subscribe([&] { ++poolDisposed; });
    // Only the two idle objects are disposed. The popped one belongs to the caller and stays
    // usable, as its capacity of 4 shows.
    pool.DisposePool();
    EXPECT_EQ(disposed, 2);
    EXPECT_EQ(poolDisposed, 1);
    EXPECT_EQ(pool.PoolObjectsCount(), 0);
    EXPECT_EQ(out->points.capacity(), 4u);
}

}  // namespace
