#pragma once
// Timed routines: C++20 coroutines that return Routine and run on the frame loop.
//
//   Routine Blink(float period) {
//       while (true) {
//           co_await WaitForSeconds{period};
//           ...
//       }
//   }
//   Coroutine c = behaviour->StartCoroutine(Blink(0.5f));
//
// A routine runs at once up to its first co_await. It belongs to the behaviour (or RoutineRunner)
// that started it and is stopped, its frame destroyed, when that owner is disabled or destroyed,
// so a routine never outlives the object whose members it uses. Awaiting another Routine runs it
// nested; an exception ends the routine and is logged with the owner.
//
// GCC 12 destroys a lambda created inside a co_await expression twice, so a predicate written
// there must capture nothing that owns (no shared_ptr, std::function, string, Task): capture
// plain pointers to what the routine's frame holds, or name the lambda before the co_await.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Core/WaitScheduler.h"

namespace Engine {

class Object;
class RoutineRunner;

namespace Detail {
struct RoutinePromise;

struct RoutineState {
    std::coroutine_handle<RoutinePromise> top;
    /// Innermost frame (the one to resume).
    std::coroutine_handle<> current;
    RoutineRunner* runner = nullptr;
    const Object* context = nullptr;
    uint64_t id = 0;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

/// Base of the promises whose coroutines can wait on the scheduler.
struct ResumablePromise {
    RoutineState* routineState = nullptr;
};
}  // namespace Detail

class [[nodiscard]] Routine {
public:
    using promise_type = Detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(_handle); }
    /// Hands the frame over (to a runner).
    Handle release() { return std::exchange(_handle, {}); }

    // Awaiting a routine from a routine runs it nested.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent);
        void await_resume();
    };
    Awaiter operator co_await() && { return Awaiter{_handle}; }

private:
    Handle _handle;
};

namespace Detail {
struct RoutinePromise : ResumablePromise {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};
}  // namespace Detail

template <class P>
std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<P> parent) {
    static_assert(std::is_same_v<P, Detail::RoutinePromise>, "a Routine can only be awaited from a Routine");
    auto& promise = child.promise();
    promise.routineState = parent.promise().routineState;
    promise.continuation = parent;
    if (promise.routineState != nullptr) promise.routineState->current = child;
    return child;
}

/// Handle on a started routine, for StopCoroutine. Empty when the routine could not start.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

/// Owner of running routines. Behaviours have one; services that must keep routines across scene
/// loads hold their own. Destroying the runner stops its routines.
class RoutineRunner {
public:
    /// context names the owner in error logs (may be nullptr).
    explicit RoutineRunner(const Object* context = nullptr) : _context(context) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Starts routine now (it runs to its first co_await).
    Coroutine Start(Routine routine);
    /// Stops it; its frame is destroyed at once, or when it next suspends if it is running now.
    void Stop(Coroutine coroutine);
    void StopAll();
    /// Whether coroutine is still running.
    bool IsRunning(Coroutine coroutine) const;
    int runningCount() const;

private:
    friend void Detail::ResumeCoroutine(std::coroutine_handle<>, Detail::RoutineState*);
    void Erase(Detail::RoutineState* state);

    const Object* _context;
    std::vector<std::unique_ptr<Detail::RoutineState>> _states;
};

// ---- awaitables (usable in routines and tasks) -----------------------------------------------

namespace Detail {
/// A WaitNode that parks on list and resumes when Ready.
template <WaitList L>
class BasicWait : public WaitNode {
public:
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        OnPark();
        Park(L, h, h.promise().routineState);
    }
    void await_resume() const noexcept {}

protected:
    virtual void OnPark() {}
};
}  // namespace Detail

/// Resumes once Time::time() has advanced by seconds (never in the same frame; not at timeScale 0).
class WaitForSeconds : public Detail::BasicWait<Detail::WaitList::Update> {
public:
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
    bool Ready() const override;

private:
    void OnPark() override;
    float _seconds;
    double _due = 0.0;
};

/// Resumes once real (unscaled) time has advanced by seconds.
class WaitForSecondsRealtime : public Detail::BasicWait<Detail::WaitList::Update> {
public:
    explicit WaitForSecondsRealtime(float seconds) : _seconds(seconds) {}
    bool Ready() const override;

private:
    void OnPark() override;
    float _seconds;
    double _due = 0.0;
};

/// Resumes in the next frame, after the behaviours' Update.
class NextFrame : public Detail::BasicWait<Detail::WaitList::Update> {
public:
    bool Ready() const override;
};

/// Resumes at the end of the frame, after rendering.
class WaitForEndOfFrame : public Detail::BasicWait<Detail::WaitList::EndOfFrame> {};

/// Resumes after the next fixed step (after the physics step and its callbacks).
class WaitForFixedUpdate : public Detail::BasicWait<Detail::WaitList::Fixed> {};

/// Resumes the first frame after this one in which predicate is true (checked after Update).
class WaitUntil : public Detail::BasicWait<Detail::WaitList::Update> {
public:
    explicit WaitUntil(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    bool Ready() const override;

private:
    std::function<bool()> _predicate;
};

/// Resumes the first frame after this one in which predicate is false.
class WaitWhile : public Detail::BasicWait<Detail::WaitList::Update> {
public:
    explicit WaitWhile(std::function<bool()> predicate) : _predicate(std::move(predicate)) {}
    bool Ready() const override;

private:
    std::function<bool()> _predicate;
};

}  // namespace Engine
