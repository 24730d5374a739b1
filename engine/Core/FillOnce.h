#pragma once
// FillOnce: data made on its first read rather than when its owner is made. Whichever thread
// reads first runs the fill while the others wait; every later read costs one atomic load.

#include <atomic>
#include <mutex>

namespace Engine {

class FillOnce {
public:
    /// Runs fill unless it has run since the last Reset(true).
    template <class Fill>
    void Run(Fill&& fill) const {
        if (!_pending.load(std::memory_order_acquire)) return;
        std::lock_guard<std::mutex> lock(_lock);
        if (!_pending.load(std::memory_order_relaxed)) return;
        fill();
        _pending.store(false, std::memory_order_release);
    }
    /// Leaves new work (set stores it) under the lock a running fill holds; pending says whether
    /// there is any.
    template <class Set>
    void Reset(bool pending, Set&& set) {
        std::lock_guard<std::mutex> lock(_lock);
        set();
        _pending.store(pending, std::memory_order_release);
    }
    bool pending() const { return _pending.load(std::memory_order_acquire); }

private:
    mutable std::atomic<bool> _pending{false};
    mutable std::mutex _lock;
};

}  // namespace Engine
