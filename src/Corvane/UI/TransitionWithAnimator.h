#pragma once
// A screen transition that switches the target's animator to its "Show" or "Hide" state (on real
// time) and completes when that state has played to its end. A newer run, Cancel or disabling
// cancels a pending completion; while a run waits, an interactive parent (if any) is locked.

#include <functional>

#include "Halvorn/UIFramework/IInteractiveTransition.h"
#include "Halvorn/UIFramework/UITransition.h"
#include "engine/Animation/Animator.h"

namespace Corvane::UI {

enum class TransitionWithAnimatorStateNames { Show = 0, Hide = 1 };

class TransitionWithAnimator
    : public Engine::Clonable<TransitionWithAnimator, Halvorn::UIFramework::UITransition> {
public:
    TransitionWithAnimatorStateNames StateName = TransitionWithAnimatorStateNames::Show;

    void Animate(Engine::Transform* target, std::function<void()> onTransitionCompleteCallback) override;
    void Cancel(Engine::Transform* target) override;

protected:
    void OnDisable() override;

private:
    Engine::Routine Wait(int version, int stateHash);
    bool StillRunning(int version, int stateHash) const;
    void Lock();
    void Unlock();

    Engine::Ref<Engine::Animator> _animator;
    std::function<void()> _finishCallback;
    int _version = 0;
    bool _locked = false;
    Halvorn::UIFramework::IInteractiveTransition* _interactiveTransition = nullptr;  // on a live parent
    Engine::Ref<Engine::Component> _interactiveOwner;
    Engine::Coroutine _wait;
};

}  // namespace Corvane::UI
