#pragma once
// Owns the running root tweens and advances them once per frame: game-time tweens by the scaled
// frame delta (frozen at time scale 0), real-time ones by the unscaled delta. A tween created
// before the frame's tween update advances in it; one created during an update (from a tween's
// callback) waits for the next.
// Dead tweens (killed, completed with auto-kill, or whose linked object is gone) are dropped at
// the start of the next update; Tween handles read them as inactive at once.
//
// There is one manager per process (Instance), reset as a whole between tests. It hooks itself
// into the frame loop's Update phase (after the behaviours' Update) when the first tween starts.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Tweening/Ease.h"
#include "engine/Tweening/TweenCore.h"

namespace Engine::Tweening {

/// Defaults given to every new tween.
struct TweenSettings {
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;
    LoopType defaultLoopType = LoopType::Restart;
    bool defaultUnscaledTime = false;
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The process-wide manager the tween builders register on.
    static TweenManager& Instance();
    /// Drops every tween of the process-wide manager without callbacks and restores the
    /// default settings and time scale (tests call it between cases).
    static void ResetInstance();

    /// Registers a new root tween (settings defaults applied by the builders).
    void Add(std::shared_ptr<TweenCore> tween);
    /// Advances the process-wide manager from the frame loop each frame (done on first Add).
    static void EnsureFrameHook();
    /// Order of the hook in the Update phase.
    static constexpr int FrameOrder = 0;
    /// Advances every root tween; deltas in seconds.
    void Update(float scaledDeltaTime, float unscaledDeltaTime);

    /// Kills tweens that animate target (sequences holding such a tween included); returns
    /// how many. With complete, each is first sent to its end.
    int Kill(const void* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    /// Sends the tweens of target to their end (endless ones are left alone).
    int Complete(const void* target);
    int Pause(const void* target);
    int Play(const void* target);
    /// Whether a live tween animates target.
    bool IsTweening(const void* target) const;
    /// Live root tweens (paused ones included).
    int ActiveCount() const;

    TweenSettings settings;
    /// Multiplies every tween's delta, game time and real time alike.
    float timeScale = 1.0f;

private:
    void Sweep();
    template <class Fn>
    int ForTarget(const void* target, Fn&& fn);

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    bool _updating = false;
};

}  // namespace Engine::Tweening
