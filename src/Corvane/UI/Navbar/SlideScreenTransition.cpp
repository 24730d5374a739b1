/*
 * Slides a RectTransform between anchored position (0, 0) and a point one target width or height
 * away, with an optional fade. Animate notes the target and its starting position in the _run
 * fields, which Cancel uses to undo a run in progress. Once the slide completes, the callback runs
 * and the position is then restored.
 */
#include "Corvane/UI/Navbar/SlideScreenTransition.h"

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace Corvane::UI::Navbar {

using Engine::Tweening::Tweens;

void SlideScreenTransition::Cancel(Engine::Transform* target) {
    Tweens::Kill(target);
    // Another target, or a run that has already completed, must not be moved to the recorded
    // position.
    if (_running && _runTarget.get() == target) {
        if (auto* rt = Engine::UI::RectTransform::Cast(target)) rt->SetAnchoredPosition(_runRecorded);
    }
    _running = false;
}

void SlideScreenTransition::Animate(Engine::Transform* target,
                                    std::function<void()> onTransitionCompleteCallback) {
    auto* rt = Engine::UI::RectTransform::Cast(target);
    if (rt == nullptr) {
        Engine::Debug::LogError("[SlideScreenTransition] The target needs a RectTransform", this);
        if (onTransitionCompleteCallback) onTransitionCompleteCallback();
        return;
    }
    // Read before the target is moved below; after that the starting position would be lost.
    const Engine::Vector2 recorded = rt->anchoredPosition();
    const Engine::Rect r = rt->rect();
    // For a target 1080 wide, Right gives (1080, 0) and Left (-1080, 0). None keeps a zero offset,
    // so the target stays at (0, 0) for the whole duration.
    Engine::Vector2 offset;
    switch (origin) {
        case Position::Left:
            offset = {-r.width, 0.0f};
            break;
        case Position::Right:
            offset = {r.width, 0.0f};
            break;
        case Position::Top:
            offset = {0.0f, r.height};
            break;
        case Position::Bottom:
            offset = {0.0f, -r.height};
            break;
        case Position::None:
            break;
    }
    rt->SetAnchoredPosition(isOutAnimation ? Engine::Vector2() : offset);
    // Has to come before the new slide is created on the same target, or it would stop that one
    // too.
    Tweens::Kill(target);
    Engine::Ref<Engine::UI::CanvasGroup> group;
    if (doFade) {
        Engine::UI::CanvasGroup* g = rt->GetComponent<Engine::UI::CanvasGroup>();
        if (g == nullptr) g = rt->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
        group = g;
        Tweens::Fade(g, isOutAnimation ? 0.0f : 1.0f, duration * fadeDurationPercent);
    }
    _runTarget = target;
    _runRecorded = recorded;
    _running = true;
    Engine::Ref<Engine::UI::RectTransform> ref(rt);
    Engine::Ref<SlideScreenTransition> self(this);
    Tweens::AnchorPos(rt, isOutAnimation ? offset : Engine::Vector2(), duration, true)
        .SetEase(ease)
        .SetUpdate(true)
        .OnComplete([self, ref, recorded, group, callback = std::move(onTransitionCompleteCallback)] {
            // Cleared before the callback, so a Cancel made from inside it does not treat this run
            // as still going.
            if (SlideScreenTransition* s = self.get()) s->_running = false;
            if (callback) callback();
            if (Engine::UI::RectTransform* t = ref.get()) t->SetAnchoredPosition(recorded);
            if (Engine::UI::CanvasGroup* g = group.get()) g->SetAlpha(1.0f);
        });
}

}  // namespace Corvane::UI::Navbar
