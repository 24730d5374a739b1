/*
 * Runs on a frame hook that EnsureInstalled adds once. Step then walks a copied list of enabled
 * animators, followed by a copied list of clip animations, and hands each its delta.
 */
#include "engine/Animation/AnimationSystem.h"

#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/ScratchCopy.h"
#include "engine/Core/Time.h"

namespace Engine {

void AnimationSystem::EnsureInstalled() {
    // The static handle keeps the hook between calls; a second hook would advance everything twice
    // a frame.
    static Subscription hook;
    if (hook.active()) return;
    hook = FrameLoop::AddSystem(FramePhase::PreLateUpdate, FrameOrder,
                                [] { Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void AnimationSystem::Step(float scaledDeltaTime, float unscaledDeltaTime) {
    // Copies: an event may enable or disable animators.
    struct AnimatorSite;
    ScratchCopy<Ref<Animator>, AnimatorSite> animators(Animator::allAnimators());
    for (auto& ref : animators) {
        Animator* a = ref.get();
        // Checked when reached, since an event fired earlier in this pass may have disabled this
        // one.
        if (a == nullptr || !a->isActiveAndEnabled()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : scaledDeltaTime);
    }
    struct AnimationSite;
    ScratchCopy<Ref<Animation>, AnimationSite> animations(Animation::allAnimations());
    for (auto& ref : animations) {
        Animation* a = ref.get();
        if (a != nullptr && a->isActiveAndEnabled()) a->Advance(scaledDeltaTime);
    }
}

}  // namespace Engine
