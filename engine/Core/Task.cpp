/*
 * Keeps the waiters of a task, wakes them when it ends and turns its final status back into a
 * plain return or an exception. A finished coroutine calls Complete, which resumes parked
 * coroutines and runs callbacks; a resumed awaiter then goes through Rethrow. The waits below
 * decide by frame count and clock when a parked coroutine may go on, and the Tasks functions build
 * ready-made or combined tasks on the same state.
 */
#include "engine/Core/Task.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"

namespace Engine {

namespace Detail {

// Overwrites the id passed in. Ids start at 1, so an awaiter can use 0 for "not registered".
uint64_t TaskStateBase::AddContinuation(Continuation c) {
    c.id = nextId++;
    continuations.push_back(std::move(c));
    return continuations.back().id;
}

void TaskStateBase::RemoveContinuation(uint64_t id) {
    // While completing, entries are only cleared so the running loop keeps its place.
    for (auto& c : continuations)
        if (c.id == id) {
            c.handle = {};
            c.callback = nullptr;
            c.routine = nullptr;
        }
}

void TaskStateBase::Complete(TaskStatus final, std::exception_ptr e) {
    // Set before any waiter runs: resumed awaiters read the status, and code that awaits the task
    // from now on continues at once instead of joining the list.
    status = final;
    error = e;
    for (size_t i = 0; i < continuations.size(); ++i) {
        Continuation& c = continuations[i];
        c.id = 0;  // the awaiter no longer needs to unregister
        if (c.handle) {
            auto h = std::exchange(c.handle, {});
            RoutineState* routine = std::exchange(c.routine, nullptr);
            ResumeCoroutine(h, routine);
        } else if (c.callback) {
            auto fn = std::move(c.callback);
            c.callback = nullptr;
            // A throwing callback is logged here so the waiters behind it still get their turn.
            try {
                fn();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
    continuations.clear();
}

void TaskStateBase::Rethrow() const {
    switch (status) {
        case TaskStatus::Succeeded:
            return;
        case TaskStatus::Faulted:
            std::rethrow_exception(error);
        case TaskStatus::Canceled:
            throw OperationCanceledException();
        case TaskStatus::Pending:
            throw std::logic_error("the task has not completed yet");
    }
}

namespace {
// Keyed by promise address, which is what a promise passes again when it is destroyed.
std::unordered_map<void*, std::coroutine_handle<>>& Frames() {
    static std::unordered_map<void*, std::coroutine_handle<>> frames;
    return frames;
}
}  // namespace

void TaskFrames::Add(void* promise, std::coroutine_handle<> handle) {
    Frames()[promise] = handle;
}
void TaskFrames::Remove(void* promise) {
    Frames().erase(promise);
}
int TaskFrames::count() {
    return static_cast<int>(Frames().size());
}

void TaskFrames::DestroyAll() {
    // Starts from the first entry each round, because destroying one frame can run destructors
    // that change the map and would invalidate a held iterator.
    while (!Frames().empty()) {
        auto handle = Frames().begin()->second;
        Frames().erase(Frames().begin());
        handle.destroy();  // its promise removes nothing more; its awaiters unregister
    }
}

void ReportTaskError(std::exception_ptr error) {
    Debug::LogException(error);
}

void DelayWait::OnPark() {
    _due = (_realtime ? Time::realtimeSinceStartupAsDouble() : Time::timeAsDouble()) + _seconds;
}

bool DelayWait::Done() const {
    double now = _realtime ? Time::realtimeSinceStartupAsDouble() : Time::timeAsDouble();
    // The frame test makes even a zero delay wait for a later frame. The small tolerance absorbs
    // rounding: with a due time of 10.5, a frame at 10.4999995 already counts.
    return Time::frameCount() > parkedFrame() && now + 1e-6 >= _due;
}

bool NextFrameWait::Done() const {
    return Time::frameCount() > parkedFrame();
}

bool PredicateWait::Done() const {
    // Tested first, so the predicate is not called in the frame that parked the wait.
    if (Time::frameCount() <= parkedFrame()) return false;
    return _predicate() == _until;
}

}  // namespace Detail

// Finished from the start and without a coroutine frame, so awaiting it does not suspend.
Task<> Tasks::CompletedTask() {
    auto state = std::make_shared<Detail::TaskState<void>>();
    state->status = TaskStatus::Succeeded;
    return Task<>(state);
}

Task<> Tasks::FromCanceled() {
    auto state = std::make_shared<Detail::TaskState<void>>();
    state->status = TaskStatus::Canceled;
    return Task<>(state);
}

Task<> Tasks::FromException(std::exception_ptr error) {
    auto state = std::make_shared<Detail::TaskState<void>>();
    state->status = TaskStatus::Faulted;
    state->error = error;
    return Task<>(state);
}

// Awaits one after another, yet the tasks are already running, so the total time is that of the
// slowest. "First" failure means list order, not time: for canceled, fault A, fault B, all are
// awaited and A is rethrown.
Task<> Tasks::WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    bool canceled = false;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (const OperationCanceledException&) {
            canceled = true;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    if (canceled) throw OperationCanceledException();
}

Task<> Tasks::WhenAny(std::vector<Task<>> tasks) {
    auto state = std::make_shared<Detail::TaskState<void>>();
    if (tasks.empty()) {
        state->status = TaskStatus::Succeeded;
        return Task<>(state);
    }
    // Weak, so callbacks left in slower tasks do not keep the result alive; the Pending check lets
    // just the first finisher complete it.
    std::weak_ptr<Detail::TaskState<void>> weak = state;
    for (auto& t : tasks) {
        t.ContinueWith([weak](const Task<>&) {
            if (auto s = weak.lock(); s && s->status == TaskStatus::Pending)
                s->Complete(TaskStatus::Succeeded, nullptr);
        });
        // An already finished task ran its callback inside ContinueWith, so the rest need none.
        if (state->status != TaskStatus::Pending) break;
    }
    return Task<>(state);
}

}  // namespace Engine
