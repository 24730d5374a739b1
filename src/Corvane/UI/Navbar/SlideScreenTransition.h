#pragma once
// Slides the target (a RectTransform) in from one side to its resting anchored position (0, 0),
// or out to that side, over duration seconds of real time, snapped to whole units; optionally
// fading its canvas group on game time. Afterwards the target goes back to the anchored position
// it had when the run started.

#include <functional>

#include "Halvorn/UIFramework/UITransition.h"
#include "engine/Math/Vector2.h"
#include "engine/Tweening/Ease.h"

namespace Corvane::UI::Navbar {

class SlideScreenTransition
    : public Engine::Clonable<SlideScreenTransition, Halvorn::UIFramework::UITransition> {
public:
    enum class Position { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

    Position origin = Position::Left;
    Position Origin() const { return origin; }
    void SetOrigin(Position p) { origin = p; }
    bool isOutAnimation = false;
    float duration = 0.5f;
    bool doFade = false;
    float fadeDurationPercent = 0.5f;
    Engine::Tweening::Ease ease = Engine::Tweening::Ease::Linear;

    void Animate(Engine::Transform* target, std::function<void()> onTransitionCompleteCallback) override;
    /// Stops a run and puts the target back where the run found it, so the run that takes over
    /// records the true resting position (not a point half-way along this slide).
    void Cancel(Engine::Transform* target) override;

private:
    Engine::Ref<Engine::Transform> _runTarget;
    Engine::Vector2 _runRecorded;
    bool _running = false;
};

}  // namespace Corvane::UI::Navbar
