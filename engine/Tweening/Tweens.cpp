/*
 * Builds tween cores, registers them on the process-wide manager and returns handles to them. The
 * value builders go through StartValue and MakeCore to Start, which fills in the manager's
 * defaults. Those defaults overwrite most settings already on the core, so callers apply their own
 * through the returned handle.
 */
#include "engine/Tweening/Tweens.h"

namespace Engine::Tweening {

namespace {

template <class T, class Set>
Tween StartValue(std::function<T()> getter, Set setter, T end, float duration) {
    std::function<void(const T&)> set;
    // Adapts a by-value setter to the const reference the core expects. An empty setter stays
    // empty, so that Startup can detect it and refuse to run; wrapped, it would pass that test and
    // throw when called.
    if (setter) set = [s = std::move(setter)](const T& v) { s(v); };
    return Tweens::Start(Tweens::MakeCore<T>(std::move(getter), std::move(set), end, duration));
}

}  // namespace

Tween Tweens::Start(std::shared_ptr<TweenCore> core) {
    TweenManager& m = TweenManager::Instance();
    // Only the ease keeps a value set beforehand; the three settings below are overwritten.
    if (core->ease == Ease::Unset) core->ease = m.settings.defaultEase;
    core->autoKill = m.settings.defaultAutoKill;
    core->loopType = m.settings.defaultLoopType;
    core->unscaledTime = m.settings.defaultUnscaledTime;
    // Made before core is moved into the manager, which leaves the local pointer empty.
    Tween handle(core);
    m.Add(std::move(core));
    return handle;
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    return StartValue<float>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration) {
    return StartValue<Vector2>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration) {
    return StartValue<Vector3>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration) {
    return StartValue<Color>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::Interval(float duration) {
    auto core =
        std::make_shared<ValueTweenCore<float>>([] { return 0.0f; }, [](const float&) {}, 0.0f, duration);
    core->ease = Ease::Linear;
    return Start(std::move(core));
}

Tween Tweens::DelayedCall(float delay, TweenCallback callback) {
    // A zero-length tween completes in the update that ends its delay, so onComplete serves as the
    // delayed call. Killing it earlier without completing drops the call.
    Tween t = Interval(0.0f);
    t.SetDelay(delay).OnComplete(std::move(callback));
    return t;
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    Start(core);
    // Set after Start to replace the default ease, which would otherwise bend the time of the
    // whole sequence.
    core->ease = Ease::Linear;
    return Sequence(core);
}

// This and the forwards below reach only tweens on the process-wide manager, not those added to a
// separate one.
int Tweens::Kill(const void* target, bool complete) {
    return TweenManager::Instance().Kill(target, complete);
}
int Tweens::KillById(std::string_view id, bool complete) {
    return TweenManager::Instance().KillById(id, complete);
}
int Tweens::KillAll(bool complete) {
    return TweenManager::Instance().KillAll(complete);
}
int Tweens::Complete(const void* target) {
    return TweenManager::Instance().Complete(target);
}
int Tweens::Pause(const void* target) {
    return TweenManager::Instance().Pause(target);
}
int Tweens::Play(const void* target) {
    return TweenManager::Instance().Play(target);
}
bool Tweens::IsTweening(const void* target) {
    return TweenManager::Instance().IsTweening(target);
}

}  // namespace Engine::Tweening
