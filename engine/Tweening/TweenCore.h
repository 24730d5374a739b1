#pragma once
// The timing model shared by every tween and sequence: an optional delay, then `loops` runs of
// `duration` seconds (Restart, Yoyo or Incremental; -1 loops forever). Positions are kept in
// double precision so a tween fed by frame deltas lands on its end at the frame where the summed
// deltas reach its duration (within 10 microseconds).
//
// A root core is owned by the TweenManager; a core appended to a sequence is owned by that
// sequence and moves with its playhead. Callers reach cores through Tween handles, which read as
// inactive once the core is killed. Killing fires onKill once and never calls onComplete.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Tweening/Ease.h"

namespace Engine::Tweening {

enum class LoopType {
    /// Each loop starts again from the start value.
    Restart,
    /// Every second loop plays backwards (time reversed, so the ease is mirrored too).
    Yoyo,
    /// Each loop starts where the previous one ended (value tweens; sequences restart).
    Incremental,
};

/// True while something a tween depends on still exists.
using AliveCheck = std::function<bool()>;
using TweenCallback = std::function<void()>;

class SequenceCore;
class TweenManager;

class TweenCore {
public:
    TweenCore();
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings: read when the tween starts (after its delay); change them before that.
    /// Seconds of one loop (a sequence computes its own from its children).
    double duration = 0.0;
    /// Seconds before the first loop; inside a sequence it shifts the tween's start instead.
    double delay = 0.0;
    /// Number of loops; -1 loops until killed.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float overshoot = DefaultOvershoot;
    float period = 0.0f;
    /// Replaces `ease` when set.
    EaseFunction customEase;
    /// Advance on unscaled (real) time instead of game time.
    bool unscaledTime = false;
    /// This tween's own speed multiplier.
    float timeScale = 1.0f;
    /// Kill the tween once it completes (roots only).
    bool autoKill = true;
    std::string id;
    /// The object the tween animates, for Kill(target) and friends; not owned, never dereferenced.
    const void* target = nullptr;
    /// The tween is killed as soon as one of these reads false.
    std::vector<AliveCheck> links;
    // Value options (sequences ignore them).
    /// End value read as an offset from the start value.
    bool relative = false;
    /// Play from the end value to the value found at the start instead.
    bool from = false;
    /// Write whole units only.
    bool snapping = false;

    TweenCallback onStart;
    TweenCallback onPlay;
    TweenCallback onPause;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;

    // Queries.
    bool IsKilled() const { return _killed; }
    bool IsPlaying() const { return _playing && !_killed && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsNested() const { return _parent != nullptr; }
    bool HasStarted() const { return _startupDone; }
    /// Seconds played, excluding the delay; with includeLoops false only inside the current loop.
    double Elapsed(bool includeLoops = true) const;
    /// duration * loops, or infinity for endless loops.
    double FullDuration() const;
    int CompletedLoops() const;
    /// Whether this tween's links (and for a sequence, its children's) all still hold.
    virtual bool LinksAlive() const;
    /// Whether the tween animates target (for a sequence: itself or any child).
    virtual bool HasTarget(const void* target) const;

    // Control. Nested tweens are driven by their sequence and refuse these.
    /// Advances a root tween by dt seconds of its own clock (delay first).
    void Update(double dt);
    /// Renders the tween at fullPosition seconds (loops included, delay excluded), firing callbacks.
    void Goto(double fullPosition, bool andPlay);
    /// Jumps to the end (not for endless loops) and completes.
    void Complete();
    /// Completes first when asked; then marks the tween dead and fires onKill once.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    /// Back to the start (delay included when asked) and playing.
    void Restart(bool includeDelay = true);
    /// Back to the start and paused.
    void Rewind(bool includeDelay = true);
    /// Runs fn once when the tween completes its last loop or dies, whichever comes first (at
    /// once when that already happened). For awaiting.
    void AddFinishListener(std::function<void()> fn);

protected:
    /// Captures start values; false when the tween cannot run (it is then killed).
    virtual bool Startup() { return true; }
    /// Shows the tween at (loop, position); prev* is where it was shown last (prevRendered false
    /// the first time).
    virtual void Render(int prevLoop, double prevPosition, int loop, double position, bool prevRendered) = 0;
    /// The eased fraction for normalised time t.
    float EaseFraction(float t) const;
    /// Runs a callback; true when the tween is still alive afterwards.
    bool Fire(const TweenCallback& callback);
    /// Kills the root this tween belongs to (a nested tween whose object died takes its sequence).
    void KillRoot();
    int loopIndex() const { return _loop; }

private:
    friend class SequenceCore;
    friend class TweenManager;

    void GotoInternal(double fullPosition);
    void Finish();

    SequenceCore* _parent = nullptr;  // non-owning: the sequence this tween plays in
    bool _killed = false;
    bool _playing = true;
    bool _startupDone = false;
    bool _startFired = false;
    bool _rendered = false;
    bool _complete = false;
    bool _delayDone = false;
    double _delayElapsed = 0.0;
    int _loop = 0;
    double _position = 0.0;
    bool _finished = false;
    std::vector<std::function<void()>> _finishListeners;
};

/// Positions closer than this to a loop's end count as at the end.
inline constexpr double TweenTimeEpsilon = 1e-5;

}  // namespace Engine::Tweening
