#pragma once
// Animation: plays named clips on its object directly, without a state machine. Each clip has a
// state (time, speed, weight, enabled) that callers may set before playing: Play keeps the
// state's time, so a state set to its end with speed -1 plays backwards. A clip that plays once
// stops at its end (holding its last pose) and rewinds to 0. Runs on game time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/AnimationClip.h"
#include "engine/Core/Behaviour.h"

namespace Engine {

class AnimationState {
public:
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    /// Seconds into the clip.
    float time = 0.0f;
    float speed = 1.0f;
    float weight = 1.0f;
    /// Playing.
    bool enabled = false;
    /// Default: the clip's own wrap mode.
    WrapMode wrapMode = WrapMode::Default;

    float length() const { return clip ? clip->length() : 0.0f; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }
    WrapMode effectiveWrapMode() const;
};

class Animation : public Clonable<Animation, Behaviour> {
public:
    enum class PlayMode { StopSameLayer, StopAll };

    Animation() = default;
    Animation(const Animation& other);

    /// The clip Play() plays; added as a state of its own name when set.
    const std::shared_ptr<AnimationClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<AnimationClip> clip);
    bool playAutomatically = true;

    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(_states.size()); }
    /// The state of a clip, or null.
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    /// Every state, for iterating.
    std::vector<AnimationState*> states();

    /// Plays the default clip; false when there is none.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    /// Plays a clip by name (others stop: all of them in either mode, there is one layer).
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    /// Writes the playing states' poses now.
    void Sample();

    /// Advances the playing states (the frame system calls it with the game-time delta).
    void Advance(float deltaTime);

    static const std::vector<Animation*>& allAnimations() { return _enabled; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<AnimationClip> _clip;
    std::vector<std::unique_ptr<AnimationState>> _states;

    static inline std::vector<Animation*> _enabled;  // non-owning; removed in OnDisable
};

}  // namespace Engine
