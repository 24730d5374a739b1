/*
 * Scales a target in or out with tweens and can fade its canvas group alongside. Both directions
 * share one clean-up step, which runs the caller's callback and then restores the scale and alpha.
 * A target without a RectTransform is logged and completed at once.
 */
#include "Corvane/UI/Navbar/ScaleScreenTransition.h"

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace Corvane::UI::Navbar {

using Engine::Tweening::Tweens;

void ScaleScreenTransition::Cancel(Engine::Transform* target) {
    Tweens::Kill(target);
}

void ScaleScreenTransition::Animate(Engine::Transform* target,
                                    std::function<void()> onTransitionCompleteCallback) {
    auto* rt = Engine::UI::RectTransform::Cast(target);
    if (rt == nullptr) {
        Engine::Debug::LogError("[ScaleScreenTransition] The target needs a RectTransform", this);
        if (onTransitionCompleteCallback) onTransitionCompleteCallback();
        return;
    }
    Engine::Ref<Engine::UI::CanvasGroup> group;
    if (doFade) {
        Engine::UI::CanvasGroup* g = rt->GetComponent<Engine::UI::CanvasGroup>();
        if (g == nullptr) g = rt->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
        group = g;
        // With the defaults the fade takes 0.5 * 0.5 = 0.25 seconds, half of the scaling time.
        Tweens::Fade(g, isOutAnimation ? 0.0f : 1.0f, duration * fadeDurationPercent);
    }
    Tweens::Kill(target);
    Engine::Ref<Engine::UI::RectTransform> ref(rt);
    auto cleanUp = [ref, group, callback = std::move(onTransitionCompleteCallback)] {
        // The callback runs first, while an outgoing target is still at scale 0; restoring before
        // it would bring the target back to full size too early.
        if (callback) callback();
        if (Engine::UI::RectTransform* t = ref.get()) t->SetLocalScale(Engine::Vector3::one());
        if (Engine::UI::CanvasGroup* g = group.get()) g->SetAlpha(1.0f);
    };
    if (isOutAnimation) {
        Tweens::Scale(rt, 0.0f, duration).SetEase(ease).SetUpdate(true).OnComplete(std::move(cleanUp));
        return;
    }
    // Height starts at 0.02 rather than 0, so the line is visible while the width grows.
    rt->SetLocalScale({0.0f, 0.02f, 0.0f});
    Engine::Tweening::Sequence s = Tweens::NewSequence();
    // With the defaults the width takes 0.5 * 0.25 = 0.125 seconds and the height the remaining
    // 0.375.
    s.Append(Tweens::ScaleX(rt, 1.0f, duration * xYSplit).SetEase(ease))
        .Append(Tweens::ScaleY(rt, 1.0f, duration * (1.0f - xYSplit)).SetEase(ease))
        .SetUpdate(true)
        .OnComplete(std::move(cleanUp));
}

}  // namespace Corvane::UI::Navbar
