/*
 * Animates the hole's scale between 0 and a maximum measured in Awake. Out and in both go through
 * TweenHole, which takes the ease from the config and waits for the tween. Out leaves the object
 * active and covering; in switches it off at the end, so the caller must activate it again before
 * the next out.
 */
#include "Game/Managers/Transitions/Transition.h"

#include <algorithm>
#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace Game::Managers::Transitions {

namespace Tw = Engine::Tweening;

// For 1080 x 1920 the diagonal is about 2203, giving 2203 / 1920 = 1.147. An empty rectangle gives
// 1 instead of dividing by zero.
float Transition::MaxScaleFor(float width, float height) {
    float longer = std::max(width, height);
    if (longer <= 0.0f) return 1.0f;
    return std::sqrt(width * width + height * height) / longer;
}

void Transition::Awake() {
    Engine::UI::RectTransform* overlay = rectTransform.get();
    if (overlay != nullptr) {
        overlay->Set({0, 0}, {1, 1}, overlay->pivot(), {0, 0}, {0, 0});
        // Forces the layout now, so that rect() below can already return the stretched size.
        Engine::UI::Canvas::ForceUpdateCanvases();
        Engine::Rect r = overlay->rect();
        // Before the canvas is laid out the rectangle may be empty: use the reference screen.
        invertedMaskImageMaxLocalScale =
            r.width > 0 && r.height > 0 ? MaxScaleFor(r.width, r.height) : MaxScaleFor(1080.0f, 1920.0f);
    }
    if (Engine::UI::RectTransform* hole = invertedMaskImage.get())
        hole->SetLocalScale(Engine::Vector3::one() * invertedMaskImageMaxLocalScale);
}

float Transition::holeScale() const {
    Engine::UI::RectTransform* hole = invertedMaskImage.get();
    return hole != nullptr ? hole->localScale().x : 0.0f;
}

Engine::Task<> Transition::TweenHole(float to, float seconds, bool in, Engine::CancellationToken token) {
    Engine::UI::RectTransform* hole = invertedMaskImage.get();
    if (hole == nullptr) co_return;
    // No duration means no tween: the hole jumps to its target and the caller goes on at once.
    if (seconds <= 0.0f) {
        hole->SetLocalScale(Engine::Vector3::one() * to);
        co_return;
    }
    const auto& config = Core::Config::ABConfigsHandler::transitionsConfig;
    Tw::Tween tween = Tw::Tweens::Scale(hole, to, seconds).SetUpdate(true);
    // The ease named exactly (letter case included); any other text keeps the default ease.
    const std::string& name = in ? config.inEaseString : config.outEaseString;
    Tw::Ease ease;
    if (Tw::Eases::TryParse(name, ease) && Tw::Eases::Name(ease) == name) tween.SetEase(ease);
    co_await tween.AsyncWaitForCompletion(token);
}

Engine::Task<> Transition::PlayTransitionOutAsync(float seconds, Engine::CancellationToken token) {
    if (token.IsCancellationRequested()) co_return;
    // Kept for the next in-transition; a token cancelled beforehand leaves the old value.
    transitionSeconds = seconds;
    co_await TweenHole(0.0f, seconds, false, token);
}

Engine::Task<> Transition::PlayTransitionInAsync(Engine::CancellationToken token) {
    if (token.IsCancellationRequested()) co_return;
    // The object may be destroyed while the tween is awaited, so this reference is tested before
    // the object is touched again.
    Engine::Ref<Transition> self(this);
    co_await TweenHole(invertedMaskImageMaxLocalScale, transitionSeconds, true, token);
    if (!token.IsCancellationRequested() && self) gameObject()->SetActive(false);
}

}  // namespace Game::Managers::Transitions
