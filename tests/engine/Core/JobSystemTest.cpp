// The job system's fixed pool: a parallel-for covers its range once in batches of at least 64,
// on no more threads than the pool has, job after job.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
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
        // Asks for batches of 16, below the minimum, so the pool must raise the size to 64 or the
        // check on smallest fails.
        auto job = pool.ScheduleParallelFor(count, 16, [&](int begin, int end, int slot) {
            for (int i = begin; i < end; ++i) seen[static_cast<size_t>(i)].fetch_add(1);
            // The batch that reaches count may be a short remainder, so it is left out of the
            // minimum.
            if (end < count) smallest = std::min(smallest.load(), end - begin);
            // Batches run on several threads at once, and std::set has no locking of its own.
            std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
            slots.insert(slot);
        });
        pool.Complete(job);
        EXPECT_TRUE(job.IsCompleted());
        // Exactly 1 shows both that no index was skipped and that no two batches overlapped.
        for (int i = 0; i < count; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)].load(), 1) << i;
        EXPECT_GE(smallest.load(), JobSystem::MinBatchSize);
        EXPECT_LE(threads.size(), 4u);  // three workers and this thread
        // Slots stay below threadSlots(), so a body can use one to index per-thread storage.
        for (int slot : slots) EXPECT_LT(slot, pool.threadSlots());
    }
    // An empty range never calls the body and its handle is complete at once; completing it is
    // still allowed.
    JobSystem::JobHandle empty = pool.ScheduleParallelFor(0, 64, [](int, int, int) { FAIL(); });
    EXPECT_TRUE(empty.IsCompleted());
    pool.Complete(empty);
}

TEST(JobSystemTest, JobsOutTogetherCompleteInAnyOrderWhileTheirRecordsComeAndGoFromThePool) {
    // Records go back to the pool from whichever thread lets go last: the waiting thread or a
    // worker still leaving the job. Many short rounds with two jobs out at once shake that out.
    JobSystem pool(3);
    for (int round = 0; round < 2000; ++round) {
        // The sizes run from 64 to 263 and from 640 down to 341, so the amount of work changes
        // between rounds.
        const int a = 64 + round % 200, b = 640 - round % 300;
        // The bodies write to these by reference, so both jobs must be completed before the round
        // ends.
        std::vector<int> first(static_cast<size_t>(a), 0), second(static_cast<size_t>(b), 0);
        auto one = pool.ScheduleParallelFor(a, 64, [&](int begin, int end, int) {
            for (int i = begin; i < end; ++i) first[static_cast<size_t>(i)] = i;
        });
        auto two = pool.ScheduleParallelFor(b, 64, [&](int begin, int end, int) {
            for (int i = begin; i < end; ++i) second[static_cast<size_t>(i)] = 2 * i;
        });
        // Even rounds wait for the later job first, so completion can't rely on scheduling order.
        if (round % 2 == 0) {
            pool.Complete(two);
            pool.Complete(one);
        } else {
            pool.Complete(one);
            pool.Complete(two);
        }
        ASSERT_TRUE(one.IsCompleted() && two.IsCompleted()) << round;
        ASSERT_EQ(first.back(), a - 1) << round;
        // In round 0, b is 640, so the last entry is 2 * 639 = 1278 and the middle one is 640.
        ASSERT_EQ(second.back(), 2 * (b - 1)) << round;
        ASSERT_EQ(second[static_cast<size_t>(b / 2)], 2 * (b / 2)) << round;
    }
}

TEST(JobSystemTest, ForEachRunsEveryIndexOnceEvenBelowTheBatchSizeAndWaitsForAll) {
    JobSystem pool(3);
    for (int count : {0, 1, 5, 40, 130}) {
        std::vector<std::atomic<int>> seen(static_cast<size_t>(count));
        std::atomic<int> badSlots{0};
        pool.ForEach(count, [&](int index, int slot) {
            // Long enough that the workers join in.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            seen[static_cast<size_t>(index)].fetch_add(1);
            if (slot < 0 || slot >= pool.threadSlots()) badSlots.fetch_add(1);
        });
        // There is no handle to wait on: ForEach returns once its indices have run, so the counts
        // can be read straight away.
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(seen[static_cast<size_t>(i)].load(), 1) << count << " " << i;
        EXPECT_EQ(badSlots.load(), 0) << count;
    }
}

TEST(JobSystemTest, AThrowInAWaitedJobComesBackToTheCallerAfterEveryBatchRan) {
    JobSystem pool(3);
    struct Cases {
        const char* name;
        bool forEach;
    };
    for (Cases c : {Cases{"for each", true}, Cases{"parallel for", false}}) {
        std::atomic<int> ran{0};
        auto body = [&](int index) {
            // Counted before the throw, so the failing item is part of the 20.
            ran.fetch_add(1);
            if (index == 3) throw std::runtime_error("bad item");
        };
        try {
            if (c.forEach) {
                pool.ForEach(20, [&](int index, int) { body(index); });
            } else {
                // 20 * 64 = 1280 indices make 20 batches, and begin / 64 turns each start into an
                // item number: the batch from 192 is item 3 and throws.
                pool.ParallelFor(20 * JobSystem::MinBatchSize, JobSystem::MinBatchSize,
                                 [&](int begin, int, int) { body(begin / JobSystem::MinBatchSize); });
            }
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "bad item") << c.name;
        }
        // Still 20 after a failure: the throw doesn't cancel the other batches.
        EXPECT_EQ(ran.load(), 20) << c.name;
        // The pool goes on working after a failed job.
        std::atomic<int> after{0};
        pool.ForEach(8, [&](int, int) { after.fetch_add(1); });
        EXPECT_EQ(after.load(), 8) << c.name;
    }
}
