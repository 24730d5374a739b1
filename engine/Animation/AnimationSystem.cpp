#include "engine/Animation/AnimationSystem.h"

#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Time.h"

namespace Engine {

void AnimationSystem::EnsureInstalled() {
    static Subscription hook;
    if (hook.active()) return;
    hook = FrameLoop::AddSystem(FramePhase::PreLateUpdate, FrameOrder,
                                [] { Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void AnimationSystem::Step(float scaledDeltaTime, float unscaledDeltaTime) {
    // Copies (an event may enable or disable animators), kept between frames so a frame allocates
    // nothing; an event that steps the animation again gets copies of its own.
    static std::vector<Ref<Animator>> s_animators;
    static std::vector<Ref<Animation>> s_animations;
    static int s_depth = 0;
    std::vector<Ref<Animator>> nestedAnimators;
    std::vector<Ref<Animation>> nestedAnimations;
    auto& animators = s_depth == 0 ? s_animators : nestedAnimators;
    auto& animations = s_depth == 0 ? s_animations : nestedAnimations;
    ++s_depth;
    animators.assign(Animator::allAnimators().begin(), Animator::allAnimators().end());
    for (auto& ref : animators) {
        Animator* a = ref.get();
        if (a == nullptr || !a->isActiveAndEnabled()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : scaledDeltaTime);
    }
    animations.assign(Animation::allAnimations().begin(), Animation::allAnimations().end());
    for (auto& ref : animations) {
        Animation* a = ref.get();
        if (a != nullptr && a->isActiveAndEnabled()) a->Advance(scaledDeltaTime);
    }
    animators.clear();
    animations.clear();
    --s_depth;
}

}  // namespace Engine
