#pragma once
// Awaitable tasks: Task<T> / Task<> coroutines on the main thread, resumed by the frame loop.
//
//   Task<int> CountDown(CancellationToken ct) {
//       co_await Tasks::Delay(1.0f, false, ct);
//       co_return 3;
//   }
//   Task<> Flow(CancellationToken ct) { int n = co_await CountDown(ct); ... }
//   Flow(GetCancellationTokenOnDestroy(this)).Forget();
//
// A task starts at once and runs to its first suspension (like an async method). Awaiting a
// completed or running task continues right when it completes. A cancelled await throws
// OperationCanceledException, which ends the task as canceled (never logged). Forget() drops the
// task and reports a failure to its error callback (by default the log).

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Routine.h"
#include "engine/Core/WaitScheduler.h"

namespace Engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace Detail {

struct TaskStateBase {
    struct Continuation {
        uint64_t id;
        std::coroutine_handle<> handle;  // or
        RoutineState* routine = nullptr;
        std::function<void()> callback;
    };
    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr error;
    std::vector<Continuation> continuations;
    uint64_t nextId = 1;

    uint64_t AddContinuation(Continuation c);
    void RemoveContinuation(uint64_t id);
    /// Sets the final status and runs the continuations (in the order they were added).
    void Complete(TaskStatus final, std::exception_ptr e);
    void Rethrow() const;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

/// Every live task frame, so a reset can destroy frames that would never resume.
class TaskFrames {
public:
    static void Add(void* promise, std::coroutine_handle<> handle);
    static void Remove(void* promise);
    static void DestroyAll();
    static int count();
};

template <class T>
struct TaskPromise;

}  // namespace Detail

template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : _state(std::move(state)) {}

    TaskStatus status() const { return _state ? _state->status : TaskStatus::Canceled; }
    bool IsCompleted() const { return status() != TaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return status() == TaskStatus::Canceled; }
    std::exception_ptr exception() const { return _state ? _state->error : nullptr; }
    /// The value of a succeeded task; rethrows a failure. Only for completed tasks.
    decltype(auto) Result() const {
        _state->Rethrow();
        if constexpr (!std::is_void_v<T>) return (*_state->value);
    }

    /// Lets the task run on its own; a failure goes to onError on the main thread (default: the
    /// log). Cancellation is quiet.
    void Forget(std::function<void(std::exception_ptr)> onError = {}) const;
    /// Runs fn once the task has completed (at once when it already has).
    void ContinueWith(std::function<void(const Task&)> fn) const;

    struct Awaiter {
        std::shared_ptr<Detail::TaskState<T>> state;
        uint64_t id = 0;
        Awaiter(std::shared_ptr<Detail::TaskState<T>> s) : state(std::move(s)) {}
        Awaiter(Awaiter&& o) noexcept : state(std::move(o.state)), id(std::exchange(o.id, 0)) {}
        ~Awaiter() {
            if (id != 0 && state) state->RemoveContinuation(id);
        }
        bool await_ready() const noexcept { return !state || state->status != TaskStatus::Pending; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            id = state->AddContinuation({0, h, h.promise().routineState, {}});
        }
        decltype(auto) await_resume() {
            id = 0;
            if (!state) throw OperationCanceledException();
            state->Rethrow();
            if constexpr (!std::is_void_v<T>) return std::move(*state->value);
        }
    };
    Awaiter operator co_await() const { return Awaiter(_state); }

private:
    std::shared_ptr<Detail::TaskState<T>> _state;
};

namespace Detail {

struct TaskPromiseBase : ResumablePromise {
    std::suspend_never initial_suspend() noexcept { return {}; }
};

template <class T>
struct TaskPromiseCommon : TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    TaskPromiseCommon() = default;
    ~TaskPromiseCommon() {
        TaskFrames::Remove(this);
        // A frame destroyed before completing (engine reset) reads as canceled; nobody resumes.
        if (!reachedEnd && state->status == TaskStatus::Pending) {
            state->status = TaskStatus::Canceled;
            state->continuations.clear();
        }
    }
    Task<T> get_return_object() {
        TaskFrames::Add(
            this, std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this)));
        return Task<T>(state);
    }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<TaskPromise<T>> h) noexcept {
            // Destroy the frame first, then wake the waiters: they may drop the last Task.
            auto keep = h.promise().state;
            TaskStatus st = h.promise().finalStatus;
            std::exception_ptr e = h.promise().finalError;
            h.promise().reachedEnd = true;
            h.destroy();
            keep->Complete(st, e);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        finalError = std::current_exception();
        finalStatus = TaskStatus::Faulted;
        try {
            std::rethrow_exception(finalError);
        } catch (const OperationCanceledException&) {
            finalStatus = TaskStatus::Canceled;
        } catch (...) {
        }
    }
    TaskStatus finalStatus = TaskStatus::Succeeded;
    std::exception_ptr finalError;
    bool reachedEnd = false;
};

template <class T>
struct TaskPromise : TaskPromiseCommon<T> {
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
    }
};
template <>
struct TaskPromise<void> : TaskPromiseCommon<void> {
    void return_void() {}
};

/// Parks until ready or until the token is cancelled (then throws on resume).
class CancellableWait : public WaitNode {
public:
    explicit CancellableWait(CancellationToken token) : _token(std::move(token)) {}
    bool await_ready() const noexcept { return _token.IsCancellationRequested(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        OnPark();
        Park(WaitList::Update, h, h.promise().routineState);
    }
    void await_resume() const { _token.ThrowIfCancellationRequested(); }
    bool Ready() const override { return _token.IsCancellationRequested() || Done(); }

protected:
    virtual void OnPark() {}
    virtual bool Done() const = 0;
    CancellationToken _token;
};

class DelayWait final : public CancellableWait {
public:
    DelayWait(float seconds, bool realtime, CancellationToken token)
        : CancellableWait(std::move(token)), _seconds(seconds), _realtime(realtime) {}

private:
    void OnPark() override;
    bool Done() const override;
    float _seconds;
    bool _realtime;
    double _due = 0.0;
};

class NextFrameWait final : public CancellableWait {
public:
    explicit NextFrameWait(CancellationToken token) : CancellableWait(std::move(token)) {}

private:
    bool Done() const override;
};

class PredicateWait final : public CancellableWait {
public:
    PredicateWait(std::function<bool()> predicate, bool until, CancellationToken token)
        : CancellableWait(std::move(token)), _predicate(std::move(predicate)), _until(until) {}

private:
    bool Done() const override;
    std::function<bool()> _predicate;
    bool _until;
};

}  // namespace Detail

/// Factories of awaitables and tasks.
struct Tasks {
    /// Waits seconds of scaled time (realtime: unscaled); at least until the next frame.
    static Detail::DelayWait Delay(float seconds, bool realtime = false, CancellationToken token = {}) {
        return Detail::DelayWait(seconds, realtime, std::move(token));
    }
    static Detail::NextFrameWait NextFrame(CancellationToken token = {}) {
        return Detail::NextFrameWait(std::move(token));
    }
    /// Checked once per frame after Update, from the next frame on.
    static Detail::PredicateWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
        return Detail::PredicateWait(std::move(predicate), true, std::move(token));
    }
    static Detail::PredicateWait WaitWhile(std::function<bool()> predicate, CancellationToken token = {}) {
        return Detail::PredicateWait(std::move(predicate), false, std::move(token));
    }
    template <class T>
    static Task<std::decay_t<T>> FromResult(T&& value) {
        auto state = std::make_shared<Detail::TaskState<std::decay_t<T>>>();
        state->value.emplace(std::forward<T>(value));
        state->status = TaskStatus::Succeeded;
        return Task<std::decay_t<T>>(state);
    }
    static Task<> CompletedTask();
    static Task<> FromCanceled();
    static Task<> FromException(std::exception_ptr error);
    /// Completes when every task has; faults with the first failure, else cancels if one was.
    static Task<> WhenAll(std::vector<Task<>> tasks);
    template <class T>
    static Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks);
    /// Completes when any task has (succeeds with nothing; the tasks keep running).
    static Task<> WhenAny(std::vector<Task<>> tasks);
};

// ---- template definitions ---------------------------------------------------------------------

namespace Detail {
void ReportTaskError(std::exception_ptr error);
}

template <class T>
void Task<T>::Forget(std::function<void(std::exception_ptr)> onError) const {
    if (!_state) return;
    auto state = _state;
    auto report = [state, onError = std::move(onError)]() {
        if (state->status != TaskStatus::Faulted) return;
        if (onError) {
            try {
                onError(state->error);
            } catch (...) {
                Detail::ReportTaskError(std::current_exception());
            }
        } else {
            Detail::ReportTaskError(state->error);
        }
    };
    if (_state->status != TaskStatus::Pending) {
        report();
        return;
    }
    _state->AddContinuation({0, {}, nullptr, std::move(report)});
}

template <class T>
void Task<T>::ContinueWith(std::function<void(const Task&)> fn) const {
    if (!_state) return;
    if (_state->status != TaskStatus::Pending) {
        fn(*this);
        return;
    }
    // Weak: the continuation lives in the state it refers to.
    std::weak_ptr<Detail::TaskState<T>> weak = _state;
    _state->AddContinuation({0, {}, nullptr, [weak, fn = std::move(fn)]() {
                                 if (auto s = weak.lock()) fn(Task(s));
                             }});
}

template <class T>
Task<std::vector<T>> Tasks::WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr first;
    bool canceled = false;
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks) {
        try {
            results.push_back(co_await t);
        } catch (const OperationCanceledException&) {
            canceled = true;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    if (canceled) throw OperationCanceledException();
    co_return results;
}

}  // namespace Engine
