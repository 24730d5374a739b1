/*
 * Slides the container between its resting position and a point one container height below it,
 * shaped by a settings curve, with an optional shadow fade. The resting position and shadow alpha
 * are recorded once, in Awake or at the first run, and later runs work from those values, so a
 * slide interrupted half-way does not shift them.
 */
#include "Corvane/UI/Navbar/CustomSlideScreenTransition.h"

#include "engine/Tweening/Tweens.h"

namespace Corvane::UI::Navbar {

using Engine::Tweening::Tweens;

void CustomSlideScreenTransition::Awake() {
    Engine::UI::RectTransform* c = container.get();
    if (c == nullptr) return;  // set later: recorded at the first run
    _restingPosition = c->anchoredPosition();
    if (Engine::UI::Image* s = shadow.get()) _shadowValue = s->color().a;
    _recorded = true;
}

void CustomSlideScreenTransition::OnCloned(const Engine::CloneMap& map) {
    map.Remap(container);
    map.Remap(shadow);
}

void CustomSlideScreenTransition::Cancel(Engine::Transform*) {
    if (Engine::UI::RectTransform* c = container.get()) Tweens::Kill(c);
}

void CustomSlideScreenTransition::Animate(Engine::Transform*,
                                          std::function<void()> onTransitionCompleteCallback) {
    Engine::UI::RectTransform* c = container.get();
    if (c == nullptr) {
        if (onTransitionCompleteCallback) onTransitionCompleteCallback();
        return;
    }
    if (!_recorded) Awake();
    std::shared_ptr<Halvorn::UIFramework::ScriptableCurve> curveAsset;
    if (uiSettings) curveAsset = isCloseAnimation ? uiSettings->PopupCloseCurve : uiSettings->PopupOpenCurve;
    Engine::AnimationCurve curve =
        curveAsset ? curveAsset->Curve : Engine::AnimationCurve::Linear(0, 0, 0.3f, 1);
    // The fallback curve ends at 0.3, giving 0.3 seconds; a curve without keys gives 0, which is
    // completed at once below.
    const float duration = curve.length() > 0 ? curve.keys().back().time : 0.0f;
    // A container 800 high resting at y 0 starts or ends at y -800.
    const Engine::Vector2 low = _restingPosition - Engine::Vector2(0.0f, c->rect().height);
    if (!isCloseAnimation) c->SetAnchoredPosition(low);
    Tweens::Kill(c);
    if (Engine::UI::Image* s = shadow.get())
        Tweens::Fade(s, isCloseAnimation ? 0.0f : _shadowValue, duration);
    Engine::Ref<Engine::UI::RectTransform> ref(c);
    const Engine::Vector2 resting = _restingPosition;
    // The tween passes progress from 0 to 1, while the curve is keyed in seconds: at progress 0.5
    // of a 0.3 second curve it is read at 0.15.
    Engine::Tweening::Tween move =
        Tweens::AnchorPos(c, isCloseAnimation ? low : _restingPosition, duration, true)
            .SetEase([curve, duration](float t) { return curve.Evaluate(t * duration); })
            .SetUpdate(true)
            .OnComplete([ref, resting, callback = std::move(onTransitionCompleteCallback)] {
                if (callback) callback();
                // Back to rest after the callback, so a closing container is still down while the
                // callback runs.
                if (Engine::UI::RectTransform* t = ref.get()) t->SetAnchoredPosition(resting);
            });
    // A curve without length has nothing to play: done at once.
    if (duration <= 0.0f) move.Complete();
}

}  // namespace Corvane::UI::Navbar
