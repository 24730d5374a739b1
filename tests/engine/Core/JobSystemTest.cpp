// The job system's fixed pool: a parallel-for covers its range once in batches of at least 64,
// on no more threads than the pool has, job after job.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/Core/JobSystem.h"

using Engine::JobSystem;

TEST(JobSystemTest, AParallelForCoversItsRangeOnceInBatchesOfAtLeast64OnTheFixedPool) {
    JobSystem pool(3);
    EXPECT_EQ(pool.workerCount(), 3);
    for (int round = 0; round < 50; ++round) {
        const int count = 1000 + round * 37;
        std::vector<std::atomic<int>> seen(static_cast<size_t>(count));
        std::atomic<int> smallest{count};
        std::mutex mutex;
        std::set<std::thread::id> threads;
        std::set<int> slots;
        auto job = pool.ScheduleParallelFor(count, 16, [&](int begin, int end, int slot) {
            for (int i = begin; i < end; ++i) seen[static_cast<size_t>(i)].fetch_add(1);
            if (end < count) smallest = std::min(smallest.load(), end - begin);
            std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
            slots.insert(slot);
        });
        pool.Complete(job);
        EXPECT_TRUE(job.IsCompleted());
        for (int i = 0; i < count; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)].load(), 1) << i;
        EXPECT_GE(smallest.load(), JobSystem::MinBatchSize);
        EXPECT_LE(threads.size(), 4u);  // three workers and this thread
        for (int slot : slots) EXPECT_LT(slot, pool.threadSlots());
    }
    JobSystem::JobHandle empty = pool.ScheduleParallelFor(0, 64, [](int, int, int) { FAIL(); });
    EXPECT_TRUE(empty.IsCompleted());
    pool.Complete(empty);
}
