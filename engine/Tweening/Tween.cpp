/*
 * Implements the handle through which callers configure, control and query a tween. Each call goes
 * through core(), which yields a strong pointer to a live tween or null, so calls on a dead handle
 * fall through to a no-op or a neutral value. Setters write straight into the core's fields, while
 * control calls are passed on to its methods. The awaiting helpers at the end watch for completion
 * or death without keeping the tween alive themselves.
 */
#include "engine/Tweening/Tween.h"

#include <limits>

#include "engine/Core/Ref.h"

namespace Engine::Tweening {

// A killed core can still be held by someone else, so a successful lock isn't enough; the killed
// check makes the handle read as dead at once.
std::shared_ptr<TweenCore> Tween::core() const {
    std::shared_ptr<TweenCore> c = _core.lock();
    if (c && c->IsKilled()) return nullptr;
    return c;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = core()) {
        c->ease = ease;
        // A custom function takes precedence over the enum where the ease is evaluated, so it has
        // to be cleared for the new ease to show.
        c->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (auto c = core()) {
        c->ease = ease;
        c->overshoot = overshoot;
        c->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (auto c = core()) {
        c->ease = ease;
        // Amplitude shares the overshoot field, so the last of these overloads called decides its
        // value.
        c->overshoot = amplitude;
        c->period = period;
        c->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
    if (auto c = core()) c->customEase = std::move(ease);
    return *this;
}

// Stored loops are -1 or at least 1: -5 becomes -1 and 0 becomes 1.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = core()) {
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

// Negative values and NaN both fail the comparison and give no delay.
Tween& Tween::SetDelay(float seconds) {
    if (auto c = core()) c->delay = seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto c = core()) c->unscaledTime = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto c = core()) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto c = core()) c->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto c = core()) c->target = target;
    return *this;
}

// Links add up instead of replacing each other, unlike the callbacks below. An empty function is
// ignored, as it could not be called later.
Tween& Tween::SetLink(AliveCheck alive) {
    if (auto c = core(); c && alive) c->links.push_back(std::move(alive));
    return *this;
}

// The check captures a Ref by value instead of the raw pointer, because it is asked about the
// owner after the owner may be gone. A null owner adds no link, so the tween isn't tied to
// anything.
Tween& Tween::SetLink(const Object* owner) {
    if (owner == nullptr) return *this;
    Ref<const Object> ref(owner);
    return SetLink([ref] { return static_cast<bool>(ref); });
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = core()) c->relative = relative;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (auto c = core()) c->snapping = snapping;
    return *this;
}

Tween& Tween::From() {
    if (auto c = core()) c->from = true;
    return *this;
}

Tween& Tween::SetSpeed(float timeScale) {
    if (auto c = core()) c->timeScale = timeScale;
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    if (auto c = core()) c->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnPlay(TweenCallback callback) {
    if (auto c = core()) c->onPlay = std::move(callback);
    return *this;
}

Tween& Tween::OnPause(TweenCallback callback) {
    if (auto c = core()) c->onPause = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    if (auto c = core()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
    if (auto c = core()) c->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (auto c = core()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(TweenCallback callback) {
    if (auto c = core()) c->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The local strong pointer keeps the core alive until the call returns, even if a callback
    // drops the last other reference. The other control calls rely on the same thing.
    if (auto c = core()) c->Kill(complete);
}

void Tween::Complete() {
    if (auto c = core()) c->Complete();
}

void Tween::Pause() {
    if (auto c = core()) c->Pause();
}

void Tween::Play() {
    if (auto c = core()) c->Play();
}

void Tween::TogglePause() {
    if (auto c = core()) {
        if (c->IsPlaying()) {
            c->Pause();
        } else {
            c->Play();
        }
    }
}

void Tween::Restart(bool includeDelay) {
    if (auto c = core()) c->Restart(includeDelay);
}

void Tween::Rewind(bool includeDelay) {
    if (auto c = core()) c->Rewind(includeDelay);
}

void Tween::Goto(float seconds, bool andPlay) {
    if (auto c = core()) c->Goto(seconds, andPlay);
}

bool Tween::IsActive() const {
    return core() != nullptr;
}

bool Tween::IsPlaying() const {
    auto c = core();
    return c && c->IsPlaying();
}

bool Tween::IsComplete() const {
    auto c = core();
    return c && c->IsComplete();
}

float Tween::Elapsed(bool includeLoops) const {
    auto c = core();
    return c ? static_cast<float>(c->Elapsed(includeLoops)) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
    auto c = core();
    if (!c) return 0.0f;
    // Endless loops give infinity, which survives the cast to float; callers doing arithmetic on
    // the result must expect it.
    return static_cast<float>(includeLoops ? c->FullDuration() : c->duration);
}

// Three loops of 2 seconds with 3 seconds played give 3 / 6 = 0.5. Endless tweens report 0 since
// they have no end to measure against, and a zero-length tween reports 0 or 1 by its completion,
// which avoids dividing by zero.
float Tween::ElapsedPercentage(bool includeLoops) const {
    auto c = core();
    if (!c) return 0.0f;
    double total = includeLoops ? c->FullDuration() : c->duration;
    if (total == std::numeric_limits<double>::infinity()) return 0.0f;
    if (total <= 0.0) return c->IsComplete() ? 1.0f : 0.0f;
    return static_cast<float>(c->Elapsed(includeLoops) / total);
}

int Tween::CompletedLoops() const {
    auto c = core();
    return c ? c->CompletedLoops() : 0;
}

int Tween::Loops() const {
    auto c = core();
    return c ? c->loops : 0;
}

float Tween::Delay() const {
    auto c = core();
    return c ? static_cast<float>(c->delay) : 0.0f;
}

// Cancelling the token ends only the task; the tween plays on.
Task<> Tween::AsyncWaitForCompletion(CancellationToken token) const {
    auto state = std::make_shared<Detail::TaskState<void>>();
    std::shared_ptr<TweenCore> c = core();
    // A tween that has already finished may never notify a listener again, so the task is returned
    // already succeeded.
    if (!c || c->IsComplete()) {
        state->status = TaskStatus::Succeeded;
        return Task<>(state);
    }
    // Whichever comes first, completion or cancellation, ends the task.
    auto done = std::make_shared<bool>(false);
    c->AddFinishListener([state, done] {
        if (std::exchange(*done, true)) return;
        state->Complete(TaskStatus::Succeeded, nullptr);
    });
    if (token.CanBeCanceled()) {
        token.Register([state, done] {
            if (std::exchange(*done, true)) return;
            state->Complete(TaskStatus::Canceled, nullptr);
        });
    }
    return Task<>(state);
}

// The predicate runs in later frames, when this handle may no longer exist, so it owns a copy. The
// copy is weak and doesn't prolong the tween. Both tests are needed: a tween without auto-kill
// completes but stays active, and a killed one is never seen as complete.
WaitUntil Tween::WaitForCompletion() const {
    Tween copy = *this;
    return WaitUntil([copy] { return !copy.IsActive() || copy.IsComplete(); });
}

}  // namespace Engine::Tweening
