/*
 * Keeps the list of registered tweens, feeds them frame time and applies commands to groups of
 * them. Killing only marks a tween; its entry stays until Sweep runs at the start of the next
 * Update, so the loops and queries here skip killed and nested entries. Commands collect their
 * matches before acting, because callbacks can add tweens and so reallocate the list.
 */
#include "engine/Tweening/TweenManager.h"

#include <algorithm>

#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"

namespace Engine::Tweening {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::ResetInstance() {
    TweenManager& m = Instance();
    std::vector<std::shared_ptr<TweenCore>> dropped;
    // The list is emptied before the cores are released, so code run by their destruction finds a
    // manager with no tweens.
    dropped.swap(m._tweens);
    dropped.clear();
    m.settings = TweenSettings{};
    m.timeScale = 1.0f;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    // Only the process-wide manager is driven by the frame loop; another instance advances only
    // when its Update is called.
    if (this == &Instance()) EnsureFrameHook();
    _tweens.push_back(std::move(tween));
}

void TweenManager::EnsureFrameHook() {
    static Subscription hook;
    if (hook.active()) return;
    hook = FrameLoop::AddSystem(FramePhase::Update, FrameOrder,
                                [] { Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void TweenManager::Sweep() {
    // A tween registered as a root and later appended to a sequence loses its entry here, as the
    // sequence then drives it.
    std::erase_if(_tweens,
                  [](const std::shared_ptr<TweenCore>& t) { return t->IsKilled() || t->IsNested(); });
}

void TweenManager::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    // A callback that calls Update again is turned away; a nested Sweep could free the tween that
    // is still running.
    if (_updating) return;
    Sweep();
    _updating = true;
    // Fixed before the loop, so tweens added by callbacks wait for the next update.
    const size_t count = _tweens.size();
    // The tween's own timeScale is applied on top later: a 0.02 delta at 0.5 here and 2 on the
    // tween advances it by 0.02.
    const double scaled = static_cast<double>(scaledDeltaTime) * timeScale;
    const double unscaled = static_cast<double>(unscaledDeltaTime) * timeScale;
    for (size_t i = 0; i < count; ++i) {
        // The pointee outlives the loop (removal is deferred); the vector may grow meanwhile.
        TweenCore* tween = _tweens[i].get();
        // Checked again after Sweep, since a callback earlier in this loop may have killed or
        // nested this tween.
        if (tween->IsKilled() || tween->IsNested()) continue;
        // Links are tested before advancing, so a tween whose object is gone dies without another
        // render or onComplete.
        if (!tween->LinksAlive()) {
            tween->Kill(false);
            continue;
        }
        tween->Update(tween->unscaledTime ? unscaled : scaled);
    }
    _updating = false;
}

template <class Fn>
int TweenManager::ForTarget(const void* target, Fn&& fn) {
    if (target == nullptr) return 0;
    // Copies: the callbacks run by fn may add or kill tweens.
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (const auto& t : _tweens) {
        if (!t->IsKilled() && !t->IsNested() && t->HasTarget(target)) hits.push_back(t);
    }
    for (const auto& t : hits) fn(*t);
    // Counts the tweens matched, not those changed: an endless tween counts for Complete, and one
    // killed by an earlier callback in the loop still counts.
    return static_cast<int>(hits.size());
}

int TweenManager::Kill(const void* target, bool complete) {
    return ForTarget(target, [complete](TweenCore& t) { t.Kill(complete); });
}

int TweenManager::KillById(std::string_view id, bool complete) {
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (const auto& t : _tweens) {
        if (!t->IsKilled() && !t->IsNested() && t->id == id) hits.push_back(t);
    }
    for (const auto& t : hits) t->Kill(complete);
    return static_cast<int>(hits.size());
}

int TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (const auto& t : _tweens) {
        if (!t->IsKilled() && !t->IsNested()) hits.push_back(t);
    }
    // Works on the snapshot, so tweens started by these callbacks survive.
    for (const auto& t : hits) t->Kill(complete);
    return static_cast<int>(hits.size());
}

int TweenManager::Complete(const void* target) {
    return ForTarget(target, [](TweenCore& t) { t.Complete(); });
}

int TweenManager::Pause(const void* target) {
    return ForTarget(target, [](TweenCore& t) { t.Pause(); });
}

int TweenManager::Play(const void* target) {
    return ForTarget(target, [](TweenCore& t) { t.Play(); });
}

bool TweenManager::IsTweening(const void* target) const {
    if (target == nullptr) return false;
    return std::any_of(_tweens.begin(), _tweens.end(), [target](const std::shared_ptr<TweenCore>& t) {
        // A completed tween kept alive with auto-kill off still counts, until it is killed.
        return !t->IsKilled() && !t->IsNested() && t->HasTarget(target);
    });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(),
                      [](const std::shared_ptr<TweenCore>& t) { return !t->IsKilled() && !t->IsNested(); }));
}

}  // namespace Engine::Tweening
