#pragma once
// Plays a clip on the target's clip animation component (backwards with playReverse) and
// completes after the clip's length in game seconds. A new run first finishes a pending one.
// Without an Animation component the error is logged and the completion runs at once.

#include <functional>
#include <memory>

#include "Halvorn/UIFramework/UITransition.h"
#include "engine/Animation/Animation.h"

namespace Corvane::UI::Navbar {

class LegacyAnimationScreenTransition
    : public Engine::Clonable<LegacyAnimationScreenTransition, Halvorn::UIFramework::UITransition> {
public:
    std::shared_ptr<Engine::AnimationClip> clip;
    bool playReverse = false;

    void Animate(Engine::Transform* target, std::function<void()> onTransitionCompleteCallback) override;
    void Cancel(Engine::Transform* target) override;

private:
    void Finish();
    Engine::Routine Run(float seconds);

    std::function<void()> previousCallbackWhenFinished;
    Engine::Coroutine _routine;
};

}  // namespace Corvane::UI::Navbar
