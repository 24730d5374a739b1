#pragma once
// A handle on a running tween or sequence: chain its settings right after creating it, keep it
// to control the tween later. The handle is weak: once the tween is killed (by Kill, by its own
// completion with auto-kill, or because an object it is linked to was destroyed) every call on
// it does nothing and IsActive() is false. Copies refer to the same tween.
//
//   Tween t = Tweens::AnchorPos(rect, {0, 0}, 0.5f).SetEase(Ease::OutBack).SetUpdate(true);
//   t.OnComplete([] { ... });

#include <memory>
#include <string>

#include "engine/Core/CancellationToken.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Task.h"
#include "engine/Tweening/Ease.h"
#include "engine/Tweening/TweenCore.h"

namespace Engine::Tweening {

class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenCore>& core) : _core(core) {}

    // Settings (chainable). Timing settings belong before the tween starts.
    Tween& SetEase(Ease ease);
    /// overshoot: Back's overshoot or Elastic's amplitude.
    Tween& SetEase(Ease ease, float overshoot);
    Tween& SetEase(Ease ease, float amplitude, float period);
    Tween& SetEase(EaseFunction ease);
    /// loops -1 loops until killed.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    /// true: advance on real time, unaffected by the time scale.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetAutoKill(bool autoKill = true);
    Tween& SetId(std::string id);
    /// The object Kill(target) finds this tween by.
    Tween& SetTarget(const void* target);
    /// Kills the tween once alive() reads false.
    Tween& SetLink(AliveCheck alive);
    /// Kills the tween when owner (a game object or component) is destroyed.
    Tween& SetLink(const Object* owner);
    /// The end value is an offset from the start value (value tweens only).
    Tween& SetRelative(bool relative = true);
    /// Write whole units only (value tweens of floats and vectors).
    Tween& SetSnapping(bool snapping = true);
    /// Plays from the given end value back to the current one (value tweens only).
    Tween& From();
    /// This tween's own speed multiplier.
    Tween& SetSpeed(float timeScale);

    // Callbacks (each replaces the previous one of its kind).
    /// Once, when the tween first starts after its delay.
    Tween& OnStart(TweenCallback callback);
    Tween& OnPlay(TweenCallback callback);
    Tween& OnPause(TweenCallback callback);
    /// Every time the tween renders a new position.
    Tween& OnUpdate(TweenCallback callback);
    /// At the end of each loop.
    Tween& OnStepComplete(TweenCallback callback);
    /// When the last loop ends (never for endless loops, never on a kill).
    Tween& OnComplete(TweenCallback callback);
    /// When the tween dies for any reason, auto-kill after completion included.
    Tween& OnKill(TweenCallback callback);

    // Control.
    void Kill(bool complete = false);
    /// Jumps to the end and completes (endless tweens are left alone).
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true);
    /// Renders the tween at `seconds` (loops included); pauses unless andPlay.
    void Goto(float seconds, bool andPlay = false);

    // Queries.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds played, delay excluded.
    float Elapsed(bool includeLoops = true) const;
    /// Seconds of one loop, or of all loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    /// Elapsed over Duration, in [0, 1].
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    explicit operator bool() const { return IsActive(); }

    // Awaiting.
    /// A task that completes when the tween completes or dies (at once for a dead tween); a
    /// cancelled token ends it as canceled.
    Task<> AsyncWaitForCompletion(CancellationToken token = {}) const;
    /// For routines: resumes the first frame after the tween has completed or died.
    WaitUntil WaitForCompletion() const;
    bool operator==(const Tween& other) const { return core() == other.core(); }

    /// The live core, or null (for sequences and the awaiting helpers).
    std::shared_ptr<TweenCore> core() const;

private:
    std::weak_ptr<TweenCore> _core;
};

}  // namespace Engine::Tweening
