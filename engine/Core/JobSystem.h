#pragma once
// JobSystem: a fixed pool of worker threads for batched queries (the decal shadows' raycasts).
// A parallel-for splits its range into batches of at least MinBatchSize items that the workers
// (and the main thread, while it waits) take in turn; no thread is made per batch. Game code
// stays on the main thread: a batch is scheduled in Update and completed in LateUpdate of the same
// frame, and its function must touch only what the batch owns. Loading work (terrain sampling,
// painted pictures, meshes) runs through ParallelFor and ForEach, which return once all is done.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class JobSystem {
public:
    static constexpr int MinBatchSize = 64;
    /// begin, end (exclusive) and the index of the thread running it (0 to threadSlots() - 1).
    using BatchFn = std::function<void(int begin, int end, int thread)>;

    struct Job;
    /// Freed job records kept for the next schedules, so a batch scheduled every frame allocates
    /// nothing once warm; a record goes back when its last holder (a worker or the handle) lets
    /// it go, under the pool's lock.
    struct RecordPool;
    /// A scheduled job; Complete waits for it (an empty handle is complete).
    class JobHandle {
    public:
        bool IsCompleted() const;
        bool valid() const { return static_cast<bool>(_job); }

    private:
        friend class JobSystem;
        std::shared_ptr<Job> _job;
    };

    /// The process's pool (started on first use).
    static JobSystem& Get();

    explicit JobSystem(int workers);
    ~JobSystem();
    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;

    int workerCount() const { return static_cast<int>(_workers.size()); }
    /// Workers plus the main thread: how many per-thread scratch slots a job needs.
    int threadSlots() const { return workerCount() + 1; }

    /// Runs fn over [0, count) in batches of max(batchSize, MinBatchSize).
    JobHandle ScheduleParallelFor(int count, int batchSize, BatchFn fn);
    /// Waits for the job, running its remaining batches on this thread meanwhile.
    void Complete(JobHandle& handle);

    /// Schedules a parallel-for and waits for it. An exception thrown by fn comes back here,
    /// once every batch has run (the first one thrown; the others are dropped).
    void ParallelFor(int count, int batchSize, const BatchFn& fn);
    /// Runs fn(index, thread) for every index in [0, count), one index per batch, and waits:
    /// for a few heavy pieces of work (a picture, a mesh), below the parallel-for's batch size.
    /// Exceptions come back as in ParallelFor.
    void ForEach(int count, const std::function<void(int index, int thread)>& fn);

private:
    JobHandle Schedule(int count, int batchSize, BatchFn fn);
    /// Runs fn over the range and waits, handing the first exception back.
    void RunAndWait(int count, int batchSize, const BatchFn& fn);
    void WorkerLoop(int index);
    static bool RunOneBatch(Job& job, int thread);

    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake;
    /// Few jobs are ever out at once; a vector keeps its storage between frames.
    std::vector<std::shared_ptr<Job>> _queue;
    std::shared_ptr<RecordPool> _records;
    bool _stopping = false;
};

}  // namespace Engine
