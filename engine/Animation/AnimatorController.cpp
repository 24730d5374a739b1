/*
 * Builds the state graph by appending to nested lists and handing out indexes, which later calls
 * and the animator use to refer to states. Nothing here plays or holds playback state. Conditions
 * name parameters by text, so parameters and transitions can be added in either order.
 */
#include "engine/Animation/AnimatorController.h"

#include <algorithm>

#include "engine/Animation/Animator.h"

namespace Engine {

AnimatorStateTransition& AnimatorStateTransition::AddCondition(std::string parameter,
                                                               AnimatorConditionMode mode, float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

// One layer exists from the start, so the default layer 0 is valid for every call.
AnimatorController::AnimatorController() {
    layers.emplace_back();
}

int AnimatorController::AddParameter(std::string n, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    // Hashed before the name is moved away on the next line.
    p.nameHash = Animator::StringToHash(n);
    p.name = std::move(n);
    p.type = type;
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddState(std::string n, std::shared_ptr<AnimationClip> motion, int layer) {
    // Fills any gap too: asking a new controller for layer 2 adds "Layer 1" and "Layer 2".
    while (static_cast<int>(layers.size()) <= layer)
        layers.emplace_back().name = "Layer " + std::to_string(layers.size());
    AnimatorState s;
    s.name = std::move(n);
    s.motion = std::move(motion);
    layers[static_cast<size_t>(layer)].states.push_back(std::move(s));
    return static_cast<int>(layers[static_cast<size_t>(layer)].states.size()) - 1;
}

// Throws std::out_of_range for a bad layer or source state; toState is stored unchecked, and the
// animator ignores a transition whose destination is out of range. Finish with the returned
// reference before adding more, as growth of the vectors can invalidate it.
AnimatorStateTransition& AnimatorController::AddTransition(int fromState, int toState, int layer) {
    auto& t = layers.at(static_cast<size_t>(layer))
                  .states.at(static_cast<size_t>(fromState))
                  .transitions.emplace_back();
    t.destination = toState;
    return t;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(int toState, int layer) {
    auto& t = layers.at(static_cast<size_t>(layer)).anyStateTransitions.emplace_back();
    t.destination = toState;
    return t;
}

// Compares the short name only, without a layer prefix.
int AnimatorController::FindState(const std::string& n, int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (const auto& layer : layers) {
        for (const auto& s : layer.states) {
            // Compares pointers, so a clip shared by states appears once, in order of first use.
            if (s.motion && std::find(out.begin(), out.end(), s.motion) == out.end()) out.push_back(s.motion);
        }
    }
    return out;
}

}  // namespace Engine
