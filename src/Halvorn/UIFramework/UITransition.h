#pragma once
// Base of the opening and closing transitions of screens: animate a target and run the
// completion exactly once when a run ends normally, after the visual change. Cancel stops a
// running run without its completion; a screen calls it on the transition of the other direction
// when a close interrupts an opening (or an open a closing), so two runs never fight over one
// target.

#include <functional>

#include "engine/Core/Behaviour.h"

namespace Halvorn::UIFramework {

class UITransition : public Engine::Behaviour {
public:
    virtual void Animate(Engine::Transform* target, std::function<void()> onTransitionCompleteCallback) = 0;
    /// Stops a running run on target without completing it.
    virtual void Cancel(Engine::Transform* target) { (void)target; }

protected:
    UITransition() = default;
    UITransition(const UITransition& other) : Behaviour(other) {}
};

}  // namespace Halvorn::UIFramework
