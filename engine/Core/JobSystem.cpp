/*
 * Splits an index range into batches that worker threads and the waiting caller claim from a
 * shared atomic counter. Schedule puts a job record on the queue and wakes the workers. They take
 * the front job and run batches until none is left to claim, while Complete does the same on the
 * calling thread and then sleeps until the last batch is counted done. The blocking calls go
 * through RunAndWait, which adds exception transport. Job records are recycled through a pool
 * shared by the system and its records.
 */
#include "engine/Core/JobSystem.h"

#include <algorithm>
#include <exception>

namespace Engine {

struct JobSystem::Job {
    BatchFn fn;
    int count = 0;
    int batchSize = MinBatchSize;
    int batches = 0;
    // Next batch to claim. It may run past batches, since a thread learns there is no work left by
    // claiming one too many.
    std::atomic<int> nextBatch{0};
    // Batches whose function has returned; the job is complete when this equals batches, not when
    // all are claimed.
    std::atomic<int> doneBatches{0};
    std::mutex mutex;
    std::condition_variable done;
};

struct JobSystem::RecordPool {
    static constexpr size_t Kept = 16;
    std::mutex mutex;
    std::vector<void*> blocks;
    size_t blockSize = 0;

    // Reserved up front so that Give never has to grow the vector while a record is being freed.
    RecordPool() { blocks.reserve(Kept); }
    ~RecordPool() {
        for (void* block : blocks) ::operator delete(block);
    }
    void* Take(size_t bytes) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (bytes == blockSize && !blocks.empty()) {
                void* block = blocks.back();
                blocks.pop_back();
                return block;
            }
        }
        return ::operator new(bytes);
    }
    void Give(void* block, size_t bytes) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The first record returned fixes the size the pool keeps; blocks of another size go
            // back to the heap.
            if (blockSize == 0) blockSize = bytes;
            if (bytes == blockSize && blocks.size() < Kept) {
                blocks.push_back(block);
                return;
            }
        }
        ::operator delete(block);
    }
};

namespace {

/// Allocates job records (with their shared count) from the pool.
template <class T>
struct PoolAllocator {
    using value_type = T;
    // Each record's control block holds this pointer, so the pool outlives a handle kept longer
    // than the JobSystem.
    std::shared_ptr<JobSystem::RecordPool> pool;

    explicit PoolAllocator(std::shared_ptr<JobSystem::RecordPool> p) : pool(std::move(p)) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) : pool(other.pool) {}
    T* allocate(size_t n) { return static_cast<T*>(pool->Take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { pool->Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>& other) const {
        return pool == other.pool;
    }
};

}  // namespace

bool JobSystem::JobHandle::IsCompleted() const {
    // The acquire load pairs with the increment in RunOneBatch, so a caller that sees true also
    // sees what the batches wrote.
    return !_job || _job->doneBatches.load(std::memory_order_acquire) == _job->batches;
}

JobSystem& JobSystem::Get() {
    // A few workers: the queries are short, and the renderer's own threads need the cores too.
    static JobSystem pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4));
    return pool;
}

// Threads start in the body, once the queue, mutex and condition they use are constructed. Worker
// i passes i as its thread index.
JobSystem::JobSystem(int workers) : _records(std::make_shared<RecordPool>()) {
    _queue.reserve(8);
    for (int i = 0; i < std::max(workers, 1); ++i) _workers.emplace_back([this, i] { WorkerLoop(i); });
}

JobSystem::~JobSystem() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& t : _workers) t.join();
}

bool JobSystem::RunOneBatch(Job& job, int thread) {
    // Relaxed is enough: the counter only has to hand each number out once.
    int batch = job.nextBatch.fetch_add(1, std::memory_order_relaxed);
    if (batch >= job.batches) return false;
    int begin = batch * job.batchSize;
    job.fn(begin, std::min(begin + job.batchSize, job.count), thread);
    // The thread that finishes last notifies. Taking the mutex first means a waiter has either
    // seen the final count or is already asleep, so the wake-up is not lost.
    if (job.doneBatches.fetch_add(1, std::memory_order_acq_rel) + 1 == job.batches) {
        std::lock_guard<std::mutex> lock(job.mutex);
        job.done.notify_all();
    }
    return true;
}

void JobSystem::WorkerLoop(int index) {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            // Stopping still drains the queue: a worker leaves only when no job remains.
            if (_stopping && _queue.empty()) return;
            // The job stays queued while it runs, so several workers can share it.
            job = _queue.front();
            // Every batch handed out: nothing left to take from this job.
            if (job->nextBatch.load(std::memory_order_relaxed) >= job->batches) {
                _queue.erase(_queue.begin());
                continue;
            }
        }
        while (RunOneBatch(*job, index)) {
        }
    }
}

JobSystem::JobHandle JobSystem::ScheduleParallelFor(int count, int batchSize, BatchFn fn) {
    return Schedule(count, std::max(batchSize, MinBatchSize), std::move(fn));
}

JobSystem::JobHandle JobSystem::Schedule(int count, int batchSize, BatchFn fn) {
    JobHandle handle;
    if (count <= 0) return handle;
    auto job = std::allocate_shared<Job>(PoolAllocator<Job>(_records));
    job->fn = std::move(fn);
    job->count = count;
    job->batchSize = std::max(batchSize, 1);
    // Rounds up: 130 items in batches of 64 give (130 + 63) / 64 = 3 batches, the last one
    // covering 128 to 130.
    job->batches = (count + job->batchSize - 1) / job->batchSize;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(job);
    }
    _wake.notify_all();
    handle._job = std::move(job);
    return handle;
}

void JobSystem::Complete(JobHandle& handle) {
    if (!handle._job) return;
    Job& job = *handle._job;
    // The caller uses index workerCount(), one past the workers. Two outside threads completing
    // jobs together would share that scratch slot.
    while (RunOneBatch(job, workerCount())) {
    }
    std::unique_lock<std::mutex> lock(job.mutex);
    job.done.wait(lock, [&job] { return job.doneBatches.load(std::memory_order_acquire) == job.batches; });
    lock.unlock();
    {
        std::lock_guard<std::mutex> queueLock(_mutex);
        // No worker may have come by to drop the exhausted job, so its queue entry is removed
        // here.
        auto it = std::find(_queue.begin(), _queue.end(), handle._job);
        if (it != _queue.end()) _queue.erase(it);
    }
    handle._job.reset();
}

void JobSystem::RunAndWait(int count, int batchSize, const BatchFn& fn) {
    // A throw on a worker would end the process; it is caught there and thrown again here.
    std::mutex failureMutex;
    std::exception_ptr failure;
    JobHandle handle = Schedule(count, batchSize, [&](int begin, int end, int thread) {
        try {
            fn(begin, end, thread);
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureMutex);
            if (!failure) failure = std::current_exception();
        }
    });
    Complete(handle);
    // Read without the lock: every batch has finished by now, so nothing writes failure any more.
    if (failure) std::rethrow_exception(failure);
}

void JobSystem::ParallelFor(int count, int batchSize, const BatchFn& fn) {
    RunAndWait(count, std::max(batchSize, MinBatchSize), fn);
}

void JobSystem::ForEach(int count, const std::function<void(int index, int thread)>& fn) {
    RunAndWait(count, 1, [&fn](int begin, int end, int thread) {
        for (int i = begin; i < end; ++i) fn(i, thread);
    });
}

}  // namespace Engine
