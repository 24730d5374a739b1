#include "engine/Core/JobSystem.h"

#include <algorithm>

namespace Engine {

struct JobSystem::Job {
    BatchFn fn;
    int count = 0;
    int batchSize = MinBatchSize;
    int batches = 0;
    std::atomic<int> nextBatch{0};
    std::atomic<int> doneBatches{0};
    std::mutex mutex;
    std::condition_variable done;
};

bool JobSystem::JobHandle::IsCompleted() const {
    return !_job || _job->doneBatches.load(std::memory_order_acquire) == _job->batches;
}

JobSystem& JobSystem::Get() {
    // A few workers: the queries are short, and the renderer's own threads need the cores too.
    static JobSystem pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4));
    return pool;
}

JobSystem::JobSystem(int workers) {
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
    int batch = job.nextBatch.fetch_add(1, std::memory_order_relaxed);
    if (batch >= job.batches) return false;
    int begin = batch * job.batchSize;
    job.fn(begin, std::min(begin + job.batchSize, job.count), thread);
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
            if (_stopping && _queue.empty()) return;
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
    JobHandle handle;
    if (count <= 0) return handle;
    std::shared_ptr<Job> job;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A record still held by a worker (about to look at it once more) is not reused yet.
        auto it = std::find_if(_free.begin(), _free.end(), [](const auto& j) { return j.use_count() == 1; });
        if (it != _free.end()) {
            job = std::move(*it);
            _free.erase(it);
        }
    }
    if (!job) job = std::make_shared<Job>();
    job->fn = std::move(fn);
    job->count = count;
    job->batchSize = std::max(batchSize, MinBatchSize);
    job->batches = (count + job->batchSize - 1) / job->batchSize;
    job->nextBatch.store(0, std::memory_order_relaxed);
    job->doneBatches.store(0, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_free.capacity() < 8) _free.reserve(8);
        if (_queue.capacity() < 8) _queue.reserve(8);
        _queue.push_back(job);
    }
    _wake.notify_all();
    handle._job = std::move(job);
    return handle;
}

void JobSystem::Complete(JobHandle& handle) {
    if (!handle._job) return;
    Job& job = *handle._job;
    while (RunOneBatch(job, workerCount())) {
    }
    std::unique_lock<std::mutex> lock(job.mutex);
    job.done.wait(lock, [&job] { return job.doneBatches.load(std::memory_order_acquire) == job.batches; });
    lock.unlock();
    {
        std::lock_guard<std::mutex> queueLock(_mutex);
        auto it = std::find(_queue.begin(), _queue.end(), handle._job);
        if (it != _queue.end()) _queue.erase(it);
        if (_free.size() < _free.capacity()) _free.push_back(std::move(handle._job));
    }
    handle._job.reset();
}

}  // namespace Engine
