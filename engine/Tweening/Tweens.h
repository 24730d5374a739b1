#pragma once
// Starting tweens. Every builder creates a tween on the process-wide TweenManager, already
// playing (it starts on the next tween update), with the manager's default ease, auto-kill and
// loop type, and returns its handle for chaining settings.
//
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.5f).SetUpdate(true);
//   Tweens::Kill(&someTarget);

#include <functional>
#include <memory>
#include <string_view>

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Tweening/Sequence.h"
#include "engine/Tweening/Tween.h"
#include "engine/Tweening/TweenManager.h"
#include "engine/Tweening/ValueTweenCore.h"

namespace Engine::Tweening {

class Tweens {
public:
    // Any value through a getter and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);
    /// A tween that only waits (for sequences and delayed callbacks).
    static Tween Interval(float duration);
    /// Calls callback after delay seconds (game time unless SetUpdate(true)).
    static Tween DelayedCall(float delay, TweenCallback callback);
    static Sequence NewSequence();

    /// Registers a prepared core with the manager's defaults (for custom tween kinds).
    static Tween Start(std::shared_ptr<TweenCore> core);
    template <class T>
    static std::shared_ptr<ValueTweenCore<T>> MakeCore(std::function<T()> getter,
                                                       std::function<void(const T&)> setter, T end,
                                                       float duration) {
        return std::make_shared<ValueTweenCore<T>>(std::move(getter), std::move(setter), end, duration);
    }

    // By target (the object given to SetTarget or animated by a target builder).
    static int Kill(const void* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const void* target);
    static int Pause(const void* target);
    static int Play(const void* target);
    static bool IsTweening(const void* target);
};

}  // namespace Engine::Tweening
