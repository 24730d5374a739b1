#pragma once
// The state machine an Animator runs: parameters (floats, ints, bools, triggers) and layers of
// named states, each playing a clip at a speed, joined by transitions that fire when their
// conditions hold (and, with an exit time, once the state has played that far). Transitions
// from "any state" are checked first. A shared asset, built in code:
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("Open", AnimatorControllerParameterType::Trigger);
//   int hidden = c->AddState("Hidden", hiddenClip), shown = c->AddState("Show", showClip);
//   c->AddTransition(hidden, shown).AddCondition("Open", AnimatorConditionMode::If);

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/AnimationClip.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    /// Destination state index in the layer.
    int destination = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state at which the transition may fire.
    float exitTime = 1.0f;
    /// Seconds when hasFixedDuration, else a fraction of the source state's length.
    float duration = 0.0f;
    bool hasFixedDuration = true;
    /// Normalised time the destination starts at.
    float offset = 0.0f;
    /// Any-state transitions only: may re-enter the state it is already in.
    bool canTransitionToSelf = true;

    AnimatorStateTransition& AddCondition(std::string parameter, AnimatorConditionMode mode,
                                          float threshold = 0.0f);
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<AnimationClip> motion;
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    int defaultState = 0;
};

class AnimatorController {
public:
    AnimatorController();

    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    int AddParameter(std::string name, AnimatorControllerParameterType type);
    /// Adds a state to a layer (created when missing); the first state becomes the default.
    int AddState(std::string name, std::shared_ptr<AnimationClip> motion, int layer = 0);
    AnimatorStateTransition& AddTransition(int fromState, int toState, int layer = 0);
    AnimatorStateTransition& AddAnyStateTransition(int toState, int layer = 0);
    /// -1 when the layer has no state of that name.
    int FindState(const std::string& name, int layer = 0) const;
    /// Every distinct clip of every state.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

}  // namespace Engine
