/*
 * Fades a canvas group by stepping its alpha in Update while shouldAnimate is set. Animate sets up
 * the values and timer, Update counts down and completes, and Cancel stops without completing.
 */
#include "Corvane/UI/SimpleFadeTransition.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace Corvane::UI {

void SimpleFadeTransition::Animate(Engine::Transform* target,
                                   std::function<void()> onTransitionCompleteCallback) {
    if (shouldAnimate) {
        if (Engine::UI::CanvasGroup* g = canvasGroup.get()) g->SetAlpha(endValue);
        auto pending = std::move(currentAction);
        currentAction = nullptr;
        // Cleared before pending runs, so an Animate call made by that callback does not finish
        // the same run again.
        shouldAnimate = false;
        if (pending) pending();
    }
    if (target == nullptr) return;
    Engine::UI::CanvasGroup* group = target->GetComponent<Engine::UI::CanvasGroup>();
    if (group == nullptr) group = target->gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    canvasGroup = group;
    startValue = fadeOut ? 1.0f : 0.0f;
    endValue = fadeOut ? 0.0f : 1.0f;
    currentAction = std::move(onTransitionCompleteCallback);
    timer = fadeDuration;
    group->SetAlpha(startValue);
    shouldAnimate = true;
}

// Leaves the alpha where the fade had got to.
void SimpleFadeTransition::Cancel(Engine::Transform*) {
    shouldAnimate = false;
    currentAction = nullptr;
}

void SimpleFadeTransition::Update() {
    if (!shouldAnimate) return;
    Engine::UI::CanvasGroup* group = canvasGroup.get();
    if (timer > 0.0f) {
        timer -= Engine::Time::deltaTime();
        // k is the share of time left: fading out with 0.125 of 0.5 seconds left gives k 0.25 and
        // alpha 0.25.
        const float k = fadeDuration > 0.0f ? Engine::Mathf::Clamp01(timer / fadeDuration) : 0.0f;
        if (group != nullptr) group->SetAlpha(endValue + (startValue - endValue) * k);
        return;
    }
    if (group != nullptr) group->SetAlpha(1.0f);
    // Moved out and the state reset first, so a fade started by the callback is not wiped
    // afterwards.
    auto action = std::move(currentAction);
    currentAction = nullptr;
    shouldAnimate = false;
    if (action) action();
}

}  // namespace Corvane::UI
