/*
 * Keeps one playback state per named clip and turns elapsed time into poses written onto the
 * object. Play switches one state on and the others off, then samples at once; after that Advance
 * moves the time of the enabled states, fires the events passed and samples the clip again.
 * Enabled components register themselves in a shared static list and leave it when disabled, which
 * also rewinds their states.
 */
#include "engine/Animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimationSystem.h"
#include "engine/Core/GameObject.h"

namespace Engine {

// Can still return Default when the clip's own mode is Default, which is why Advance treats
// Default like Once.
WrapMode AnimationState::effectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    return clip ? clip->wrapMode : WrapMode::Once;
}

// The copy shares the clips but owns its states: speed, weight and wrap mode carry over, while
// playback starts stopped at 0.
Animation::Animation(const Animation& other)
    : Clonable<Animation, Behaviour>(other), playAutomatically(other.playAutomatically), _clip(other._clip) {
    for (const auto& s : other._states) {
        auto copy = std::make_unique<AnimationState>(*s);
        copy->enabled = false;
        copy->time = 0.0f;
        _states.push_back(std::move(copy));
    }
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    _clip = std::move(clip);
    if (_clip && GetState(_clip->name) == nullptr) AddClip(_clip, _clip->name);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (AnimationState* existing = GetState(name)) {
        // Only the clip is swapped, so the state's time, speed and enabled flag survive, as do
        // pointers callers hold to it.
        existing->clip = std::move(clip);
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->name = std::move(name);
    state->clip = std::move(clip);
    _states.push_back(std::move(state));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(_states, [name](const std::unique_ptr<AnimationState>& s) { return s->name == name; });
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& s : _states) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}

std::vector<AnimationState*> Animation::states() {
    std::vector<AnimationState*> out;
    for (auto& s : _states) out.push_back(s.get());
    return out;
}

bool Animation::Play(PlayMode mode) {
    if (!_clip) return false;
    // Puts the default clip's state back if RemoveClip took it out, since RemoveClip leaves _clip
    // set.
    SetClip(_clip);
    return Play(_clip->name, mode);
}

bool Animation::Play(std::string_view name, PlayMode) {
    AnimationState* target = GetState(name);
    if (target == nullptr) return false;
    AnimationSystem::EnsureInstalled();
    for (auto& s : _states) {
        // The others are only paused: they keep their time, unlike after Stop, and resume from it
        // when played again.
        if (s.get() != target) s->enabled = false;
    }
    target->enabled = true;
    // Shows the starting pose now instead of after the next Advance.
    Sample();
    return true;
}

void Animation::Stop() {
    for (auto& s : _states) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& s : _states) {
        if (s->name == name) return s->enabled;
    }
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Sample() {
    for (auto& s : _states) {
        if (s->enabled && s->clip) s->clip->SampleAnimation(gameObject(), s->clip->WrapTime(s->time));
    }
}

void Animation::OnEnable() {
    AnimationSystem::EnsureInstalled();
    _enabled.push_back(this);
    if (playAutomatically && _clip) Play();
}

void Animation::OnDisable() {
    std::erase(_enabled, this);
    Stop();
}

void Animation::Advance(float deltaTime) {
    // Indexed because an event callback may add a clip and reallocate the vector; the state itself
    // stays put on the heap.
    for (size_t i = 0; i < _states.size(); ++i) {
        AnimationState& s = *_states[i];
        if (!s.enabled || !s.clip) continue;
        const float length = s.length();
        const float before = s.time;
        s.time += deltaTime * s.speed;
        const WrapMode mode = s.effectiveWrapMode();
        bool finished = false;
        if (mode == WrapMode::Once || mode == WrapMode::Default) {
            if (s.speed >= 0.0f && s.time >= length) {
                s.time = length;
                finished = true;
            } else if (s.speed < 0.0f && s.time <= 0.0f) {
                s.time = 0.0f;
                finished = true;
            }
        } else if (mode == WrapMode::ClampForever) {
            // The state stays enabled at the limit, so its pose is written again on each Advance.
            s.time = std::clamp(s.time, 0.0f, length);
        }
        AnimationClip& clip = *s.clip;
        const float lo = std::min(before, s.time);
        const float hi = std::max(before, s.time);
        for (const AnimationEvent& e : clip.events()) {
            // Looping time keeps growing, so an event fires when a whole number of lengths past it
            // is crossed: with length 2 and an event at 0.5, going from 2.4 to 2.6 lifts the floor
            // from 0 to 1. Otherwise the range leaves out its lower end, so a forward step landing
            // on an event doesn't fire it twice.
            const bool passed = clip.isLooping() && length > 0.0f
                                    ? std::floor((hi - e.time) / length) > std::floor((lo - e.time) / length)
                                    : (lo < e.time && e.time <= hi);
            if (passed && e.callback) e.callback();
        }
        clip.SampleAnimation(gameObject(), clip.WrapTime(s.time));
        // Rewinding comes after sampling; done earlier, it would show the first pose instead of
        // the last.
        if (finished) {
            s.enabled = false;
            s.time = 0.0f;
        }
    }
}

}  // namespace Engine
