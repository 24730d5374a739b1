#pragma once
// A screen transition that fades the target's canvas group (one is added when missing) from 0
// to 1, or from 1 to 0 with fadeOut, over fadeDuration seconds of game time. A new run first
// finishes a pending one (end alpha, completion). The completion comes on the first frame after
// the time has run out, and the group is then left at alpha 1 (a faded-out screen is deactivated
// by that completion).

#include <functional>

#include "Halvorn/UIFramework/UITransition.h"
#include "engine/UI/CanvasGroup.h"

namespace Corvane::UI {

class SimpleFadeTransition
    : public Engine::Clonable<SimpleFadeTransition, Halvorn::UIFramework::UITransition> {
public:
    float fadeDuration = 0.5f;
    bool fadeOut = false;

    void Animate(Engine::Transform* target, std::function<void()> onTransitionCompleteCallback) override;
    void Cancel(Engine::Transform* target) override;

protected:
    void Update() override;

private:
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    float timer = 0.0f;
    std::function<void()> currentAction;
    float startValue = 0.0f;
    float endValue = 1.0f;
    bool shouldAnimate = false;
};

}  // namespace Corvane::UI
