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
    // Copies: an event may enable or disable animators.
    std::vector<Ref<Animator>> animators(Animator::allAnimators().begin(), Animator::allAnimators().end());
    for (auto& ref : animators) {
        Animator* a = ref.get();
        if (a == nullptr || !a->isActiveAndEnabled()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : scaledDeltaTime);
    }
    std::vector<Ref<Animation>> animations(Animation::allAnimations().begin(),
                                           Animation::allAnimations().end());
    for (auto& ref : animations) {
        Animation* a = ref.get();
        if (a != nullptr && a->isActiveAndEnabled()) a->Advance(scaledDeltaTime);
    }
}

}  // namespace Engine
