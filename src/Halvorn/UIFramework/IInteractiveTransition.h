#pragma once
// Implemented by a parent of an animated screen that wants to lock interaction while the screen
// animates through an animator transition.

namespace Halvorn::UIFramework {

class IInteractiveTransition {
public:
    virtual ~IInteractiveTransition() = default;
    virtual void SetInteractiveTransitionState(bool isInteractive) = 0;
};

}  // namespace Halvorn::UIFramework
