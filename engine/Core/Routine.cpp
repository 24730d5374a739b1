/*
 * Runs coroutines step by step and decides when their frames may be freed. RoutineRunner::Start
 * takes the frame out of the Routine, wraps it in a RoutineState and runs the first step through
 * ResumeCoroutine; nested routines pass control through their promises and share that one state. A
 * frame can't be destroyed while its own code is running, so stopping a running routine only sets
 * a flag, and ResumeCoroutine frees it after the step. If the runner is gone by then, the state is
 * found among the orphans.
 */
#include "engine/Core/Routine.h"

#include <algorithm>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"

namespace Engine {

namespace {
uint64_t g_nextRoutineId = 1;

/// Routines whose runner went away while they were running; freed when they next suspend.
std::vector<std::unique_ptr<Detail::RoutineState>>& Orphans() {
    static std::vector<std::unique_ptr<Detail::RoutineState>> orphans;
    return orphans;
}

void DestroyFrame(std::unique_ptr<Detail::RoutineState> state) {
    if (state && state->top) {
        // Cleared before destroy, so destructors run by the frame see a state that no longer has
        // one. A nested Routine awaited as a temporary lives in its parent's frame and goes with
        // it.
        auto top = std::exchange(state->top, {});
        top.destroy();
    }
}
}  // namespace

// ---- Routine ----------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void Routine::Awaiter::await_resume() {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace Detail {

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutinePromise& p = h.promise();
    // A nested routine passes control straight back to its parent, without returning to
    // ResumeCoroutine first. The outermost one marks the state finished and returns the no-op
    // handle, which ends the resume() call; its frame stays suspended until ResumeCoroutine has it
    // destroyed.
    if (p.continuation) {
        if (p.routineState != nullptr) p.routineState->current = p.continuation;
        return p.continuation;
    }
    if (p.routineState != nullptr) p.routineState->finished = true;
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() {
    if (continuation) {
        error = std::current_exception();  // the awaiting routine rethrows it
        return;
    }
    try {
        // Rethrown only to sort the exception by type; once handled, the coroutine goes on to its
        // final suspend and counts as finished.
        throw;
    } catch (const OperationCanceledException&) {
        // Cancellation ends a routine quietly.
    } catch (...) {
        Debug::LogException(std::current_exception(),
                            routineState != nullptr ? routineState->context : nullptr);
    }
}

void ResumeCoroutine(std::coroutine_handle<> handle, RoutineState* routine) {
    if (routine == nullptr) {
        handle.resume();
        return;
    }
    routine->running = true;
    handle.resume();
    routine->running = false;
    if (routine->finished || routine->stopRequested) {
        // Read after the step, since the step may have destroyed the runner, whose destructor sets
        // this to null.
        if (routine->runner != nullptr) {
            routine->runner->Erase(routine);
        } else {
            auto& orphans = Orphans();
            auto it = std::find_if(orphans.begin(), orphans.end(),
                                   [routine](auto& p) { return p.get() == routine; });
            if (it != orphans.end()) {
                auto owned = std::move(*it);
                orphans.erase(it);
                DestroyFrame(std::move(owned));
            }
        }
    }
}

}  // namespace Detail

// ---- RoutineRunner ----------------------------------------------------------------------------

RoutineRunner::~RoutineRunner() {
    StopAll();
    for (auto& state : _states) {  // those running right now finish their step first
        state->runner = nullptr;
        state->stopRequested = true;
        Orphans().push_back(std::move(state));
    }
}

Coroutine RoutineRunner::Start(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto state = std::make_unique<Detail::RoutineState>();
    state->top = h;
    state->current = h;
    state->runner = this;
    state->context = _context;
    state->id = g_nextRoutineId++;
    h.promise().routineState = state.get();
    Detail::RoutineState* raw = state.get();
    // Made before the first step, which may finish the routine and free its state; the handle then
    // names a routine that is no longer running.
    Coroutine handle{raw->id};
    _states.push_back(std::move(state));
    Detail::ResumeCoroutine(h, raw);
    return handle;
}

void RoutineRunner::Erase(Detail::RoutineState* state) {
    auto it = std::find_if(_states.begin(), _states.end(), [state](auto& p) { return p.get() == state; });
    if (it == _states.end()) return;
    auto owned = std::move(*it);
    _states.erase(it);
    DestroyFrame(std::move(owned));
}

void RoutineRunner::Stop(Coroutine coroutine) {
    if (!coroutine) return;
    auto it = std::find_if(_states.begin(), _states.end(), [&](auto& p) { return p->id == coroutine.id; });
    if (it == _states.end()) return;
    if ((*it)->running) {
        (*it)->stopRequested = true;
        return;
    }
    Erase(it->get());
}

void RoutineRunner::StopAll() {
    std::vector<std::unique_ptr<Detail::RoutineState>> stopped;
    for (auto& state : _states) {
        if (state->running)
            state->stopRequested = true;
        else
            stopped.push_back(std::move(state));
    }
    // Frames are destroyed only after the list has been closed up, so a destructor that calls this
    // runner finds no null entries.
    std::erase_if(_states, [](auto& p) { return p == nullptr; });
    for (auto& state : stopped) DestroyFrame(std::move(state));
}

bool RoutineRunner::IsRunning(Coroutine coroutine) const {
    return std::any_of(_states.begin(), _states.end(),
                       [&](auto& p) { return p->id == coroutine.id && !p->finished && !p->stopRequested; });
}

int RoutineRunner::runningCount() const {
    return static_cast<int>(std::count_if(_states.begin(), _states.end(),
                                          [](auto& p) { return !p->finished && !p->stopRequested; }));
}

// ---- awaitables -------------------------------------------------------------------------------

void WaitForSeconds::OnPark() {
    _due = Time::timeAsDouble() + _seconds;
}
bool WaitForSeconds::Ready() const {
    // The frame check makes a wait of 0 seconds last until the next frame. The tolerance absorbs
    // rounding: 0.1f parked at time 2.0 is due at about 2.1000000015, which a clock reading 2.1
    // would otherwise miss.
    return Time::frameCount() > parkedFrame() && Time::timeAsDouble() + 1e-6 >= _due;
}

void WaitForSecondsRealtime::OnPark() {
    _due = Time::realtimeSinceStartupAsDouble() + _seconds;
}
bool WaitForSecondsRealtime::Ready() const {
    return Time::frameCount() > parkedFrame() && Time::realtimeSinceStartupAsDouble() + 1e-6 >= _due;
}

bool NextFrame::Ready() const {
    return Time::frameCount() > parkedFrame();
}

bool WaitUntil::Ready() const {
    // The predicate isn't called at all in the frame that parked it.
    return Time::frameCount() > parkedFrame() && _predicate();
}
bool WaitWhile::Ready() const {
    return Time::frameCount() > parkedFrame() && !_predicate();
}

}  // namespace Engine
