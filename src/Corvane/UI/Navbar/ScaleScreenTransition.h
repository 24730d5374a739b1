#pragma once
// Scales the target in (from a thin horizontal line: width over xYSplit of the duration, then
// height) or out (to 0) on real time; optionally fading its canvas group on game time. Afterwards
// the scale goes back to 1 and a used canvas group to alpha 1.

#include <functional>

#include "Halvorn/UIFramework/UITransition.h"
#include "engine/Tweening/Ease.h"

namespace Corvane::UI::Navbar {

class ScaleScreenTransition
    : public Engine::Clonable<ScaleScreenTransition, Halvorn::UIFramework::UITransition> {
public:
    bool isOutAnimation = false;
    float duration = 0.5f;
    bool doFade = false;
    float fadeDurationPercent = 0.5f;
    Engine::Tweening::Ease ease = Engine::Tweening::Ease::Linear;
    float xYSplit = 0.25f;

    void Animate(Engine::Transform* target, std::function<void()> onTransitionCompleteCallback) override;
    void Cancel(Engine::Transform* target) override;
};

}  // namespace Corvane::UI::Navbar
