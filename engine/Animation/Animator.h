#pragma once
// Animator: runs an AnimatorController on its object. Each layer is in one state (or cross-fading
// between two), whose clip drives its object's properties and fires its events; transitions fire
// from parameters (triggers are used up by the transition that consumes them). Play and
// CrossFade requests take effect at the next update, as Update(0) right after them shows.
//
// Animators advance in the frame loop after the behaviours' Update and the tweens (game time, or
// real time with UnscaledTime), times speed. Disabled, an animator stands still; enabled again
// it restarts from its default states unless keepAnimatorStateOnDisable.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"

namespace Engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    /// Hash of "Layer Name.State Name".
    int fullPathHash = 0;
    /// Hash of the state's name.
    int shortNameHash = 0;
    int tagHash = 0;
    /// Played fraction of the state; goes past 1 (the integer part counts loops).
    float normalizedTime = 0.0f;
    /// Seconds the state takes at its speed.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

struct AnimatorClipInfo {
    std::shared_ptr<AnimationClip> clip;
    float weight = 1.0f;
};

/// A component that hears the animation events of an animator on its object.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

class Animator : public Clonable<Animator, Behaviour> {
public:
    /// The hash animators use for names (32-bit FNV-1a).
    static int StringToHash(std::string_view name);

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;
    bool keepAnimatorStateOnDisable = false;
    /// Every animation event fired by this animator.
    Event<const AnimationEvent&> animationEvent;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return _controller; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return Find(name) >= 0; }
    const std::vector<AnimatorControllerParameter>& parameters() const;

    /// Jumps to a state (layer -1: the first layer that has it) at a normalised time.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f);
    /// Blends to a state over a fraction of the current state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    /// Blends to a state over seconds.
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    int layerCount() const;

    /// Advances by deltaTime seconds (times speed) now: pending requests, transitions, clips,
    /// events. Update(0) applies requests and poses without moving time.
    void Update(float deltaTime);
    /// Back to the default states and parameter values.
    void Rebind();

    /// Enabled animators (the frame system advances them).
    static const std::vector<Animator*>& allAnimators() { return _enabled; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int current = -1;
        float time = 0.0f;  // seconds of clip time
        int next = -1;
        float nextTime = 0.0f;
        float blend = 0.0f;  // seconds into the cross-fade
        float blendLength = 0.0f;
    };
    struct PendingRequest {
        int layer = 0;
        int state = -1;
        /// Cross-fade length (0 for Play): seconds, or a fraction of the current state.
        float duration = 0.0f;
        bool normalizedDuration = false;
        float normalizedOffset = 0.0f;
    };

    int Find(std::string_view name) const;
    /// The parameter's index, or -1 (logged) when it is missing or of another type.
    int ParameterIndex(std::string_view name, AnimatorControllerParameterType type) const;
    const AnimatorState* StateAt(int layer, int index) const;
    float StateLength(int layer, int index) const;
    bool Conditions(const AnimatorStateTransition& t) const;
    void Consume(const AnimatorStateTransition& t);
    void Begin(int layer, int state, float seconds, float normalizedOffset);
    void Queue(std::string_view state, int layer, float duration, bool normalized, float offset);
    void FireEvents(int layer, int state, float from, float to);
    void ApplyPose();
    void EvaluateTransitions(int layer, float previousTime);

    std::shared_ptr<AnimatorController> _controller;
    std::vector<Value> _values;
    std::vector<LayerState> _layers;
    std::vector<PendingRequest> _requests;
    bool _bound = false;

    static inline std::vector<Animator*> _enabled;  // non-owning; removed in OnDisable
};

}  // namespace Engine
