/*
 * Turns time into a loop index and a position within that loop, shows the result through the
 * virtual Render and fires the callbacks. Update uses up the delay first, while Goto and Complete
 * skip it; all three then end in GotoInternal, which captures start values once, works out the new
 * state and stores it before rendering. A callback or Render may kill the tween, so Fire reports
 * whether it is still alive and its callers stop when it is not. Finish listeners are separate
 * from the public callbacks and run once, on completion or death.
 */
#include "engine/Tweening/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/Core/Debug.h"
#include "engine/Tweening/SequenceCore.h"

namespace Engine::Tweening {

namespace {
// One update never fires more step callbacks than this (a tiny duration with endless loops).
constexpr int kMaxStepCallbacksPerUpdate = 64;
}  // namespace

TweenCore::TweenCore() = default;
TweenCore::~TweenCore() = default;

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * static_cast<double>(loops);
}

double TweenCore::Elapsed(bool includeLoops) const {
    if (!includeLoops) return _position;
    return duration * static_cast<double>(_loop) + _position;
}

// On completion _loop stays at the last index, so with loops = 3 it holds 2 while this returns 3.
int TweenCore::CompletedLoops() const {
    return _complete ? loops : _loop;
}

bool TweenCore::LinksAlive() const {
    for (const AliveCheck& alive : links) {
        // An empty check counts as alive.
        if (alive && !alive()) return false;
    }
    return true;
}

bool TweenCore::HasTarget(const void* t) const {
    return t != nullptr && target == t;
}

float TweenCore::EaseFraction(float t) const {
    if (customEase) return customEase(t);
    return Eases::Evaluate(ease, t, overshoot, period);
}

bool TweenCore::Fire(const TweenCallback& callback) {
    if (_killed) return false;
    if (callback) {
        // A copy: the callback may replace itself (OnComplete set from inside OnComplete).
        TweenCallback run = callback;
        run();
    }
    return !_killed;
}

// Climbs to the outermost sequence first, because Kill refuses a tween that has a parent.
void TweenCore::KillRoot() {
    TweenCore* root = this;
    while (root->_parent != nullptr) root = root->_parent;
    root->Kill(false);
}

void TweenCore::Update(double dt) {
    if (_killed || !_playing || _complete || _parent != nullptr) return;
    dt *= static_cast<double>(timeScale);
    // A negative time scale holds the tween still; it does not play backwards.
    if (dt < 0.0) dt = 0.0;
    // Even with no delay the first update passes through here, because _delayDone starts false. A
    // new tween gets its onPlay here, since _playing starts true and Play() would return early.
    if (!_delayDone) {
        _delayElapsed += dt;
        if (_delayElapsed + TweenTimeEpsilon < delay) return;
        // Time beyond the delay goes to the first loop: with delay 0.5, 0.4 already waited and dt
        // 0.25, the tween starts 0.15 seconds in.
        dt = _delayElapsed > delay ? _delayElapsed - delay : 0.0;
        _delayElapsed = delay;
        _delayDone = true;
        if (!_startFired && !Fire(onPlay)) return;
    }
    GotoInternal(Elapsed(true) + dt);
}

void TweenCore::Goto(double fullPosition, bool andPlay) {
    if (_killed) return;
    if (_parent != nullptr) {
        Debug::LogWarning("[Tweening] A tween inside a sequence is controlled by its sequence");
        return;
    }
    _delayDone = true;
    _delayElapsed = delay;
    _playing = andPlay;
    GotoInternal(fullPosition);
}

void TweenCore::GotoInternal(double full) {
    if (_killed) return;
    if (!_startupDone) {
        // Set before Startup runs, so start values are captured once and a later rewind reuses
        // them.
        _startupDone = true;
        if (!Startup()) {
            Kill(false);
            return;
        }
    }
    if (!_startFired) {
        _startFired = true;
        if (!Fire(onStart)) return;
    }
    if (!(full >= 0.0)) full = 0.0;  // also catches NaN

    const bool finite = loops >= 0;
    const int lastLoop = finite && loops > 0 ? loops - 1 : 0;
    int loop = 0;
    double pos = 0.0;
    bool complete = false;
    // Handled apart to avoid dividing by zero: a finite tween completes on its first render, an
    // endless one never does.
    if (duration <= 0.0) {
        loop = lastLoop;
        complete = finite;
    } else if (finite && full + TweenTimeEpsilon >= FullDuration()) {
        loop = lastLoop;
        pos = duration;
        complete = true;
    } else {
        double q = std::floor(full / duration);
        if (q > static_cast<double>(std::numeric_limits<int>::max() - 1)) q = 0.0;  // endless for ages
        loop = static_cast<int>(q);
        pos = full - q * duration;
        // A position within the epsilon of a loop's end moves to the next loop: with duration 2,
        // 3.999995 first gives loop 1 at 1.999995, then loop 2 at 0.
        if (pos + TweenTimeEpsilon >= duration) {
            ++loop;
            pos = 0.0;
        }
        if (pos < 0.0) pos = 0.0;
    }
    // An unchanged state renders nothing and fires nothing. _rendered lets the first call through,
    // as loop 0 at position 0 equals the initial fields.
    if (_rendered && loop == _loop && pos == _position && complete == _complete) return;

    const int prevLoop = _loop;
    const double prevPos = _position;
    const bool prevRendered = _rendered;
    const bool wasComplete = _complete;
    _loop = loop;
    _position = pos;
    _complete = complete;
    _rendered = true;
    Render(prevLoop, prevPos, loop, pos, prevRendered);
    if (!Fire(onUpdate)) return;

    // Each loop passed gets its own step callback: a jump from loop 0 to the end of 3 loops fires
    // three. Moving backwards makes doneNow the smaller, so none fire.
    const int doneBefore = wasComplete ? loops : (prevRendered ? prevLoop : 0);
    const int doneNow = complete ? loops : loop;
    for (int i = doneBefore, n = 0; i < doneNow && n < kMaxStepCallbacksPerUpdate; ++i, ++n) {
        if (!Fire(onStepComplete)) return;
    }
    if (complete && !wasComplete) {
        if (!Fire(onComplete)) return;
        // The order is onComplete, finish listeners, then onKill through auto-kill.
        if (_parent == nullptr) Finish();
        if (autoKill && _parent == nullptr) Kill(false);
    }
}

void TweenCore::AddFinishListener(std::function<void()> fn) {
    if (!fn) return;
    if (_finished) {
        fn();
        return;
    }
    _finishListeners.push_back(std::move(fn));
}

void TweenCore::Finish() {
    if (_finished) return;
    _finished = true;
    std::vector<std::function<void()>> listeners;
    // Listeners are taken out before they run; one added meanwhile sees _finished and runs at
    // once, so the vector being walked never grows.
    listeners.swap(_finishListeners);
    for (auto& fn : listeners) fn();
}

void TweenCore::Complete() {
    if (_killed || _complete || loops < 0) return;
    if (_parent != nullptr) {
        Debug::LogWarning("[Tweening] A tween inside a sequence is controlled by its sequence");
        return;
    }
    _delayDone = true;
    _delayElapsed = delay;
    GotoInternal(FullDuration());
}

void TweenCore::Kill(bool complete) {
    if (_killed) return;
    if (_parent != nullptr) {
        Debug::LogWarning("[Tweening] A tween inside a sequence dies with its sequence");
        return;
    }
    if (complete) {
        Complete();
        // Completing may already have killed the tween through auto-kill or a callback, with
        // onKill fired.
        if (_killed) return;
    }
    // Set before onKill so that a nested Kill returns at once. The callback is run directly
    // because Fire refuses a killed tween.
    _killed = true;
    if (onKill) {
        TweenCallback run = std::move(onKill);
        onKill = nullptr;
        run();
    }
    Finish();
}

void TweenCore::Pause() {
    if (_killed || !_playing) return;
    _playing = false;
    Fire(onPause);
}

void TweenCore::Play() {
    if (_killed || _playing) return;
    _playing = true;
    Fire(onPlay);
}

void TweenCore::Restart(bool includeDelay) {
    // Rewind clears _playing, without which Play would return early and skip onPlay for a tween
    // already running.
    Rewind(includeDelay);
    Play();
}

void TweenCore::Rewind(bool includeDelay) {
    if (_killed || _parent != nullptr) return;
    if (includeDelay) {
        _delayDone = delay <= 0.0;
        _delayElapsed = 0.0;
    }
    _playing = false;
    if (_startupDone) {
        GotoInternal(0.0);
    }
    // Update ignores a complete tween, so the flag must be cleared for it to play again. A
    // zero-length tween needs this here, since position 0 is also its end.
    _complete = false;
}

}  // namespace Engine::Tweening
