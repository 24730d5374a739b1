/*
 * Drives an Animator state as a screen transition and polls it each frame until it ends. Animate
 * finds the animator and the nearest interactive component, locks it, switches state and either
 * completes at once or leaves the rest to Wait. The _version counter ties a waiting coroutine to
 * its run: raising it makes older waits end without completing.
 */
#include "Corvane/UI/TransitionWithAnimator.h"

#include "engine/Core/GameObject.h"

namespace Corvane::UI {

void TransitionWithAnimator::Animate(Engine::Transform* target,
                                     std::function<void()> onTransitionCompleteCallback) {
    _animator = target != nullptr ? target->GetComponent<Engine::Animator>() : nullptr;
    _interactiveTransition = nullptr;
    _interactiveOwner = nullptr;
    // The search starts at the target itself and climbs through its parents, stopping at the first
    // object with an interactive component.
    for (Engine::GameObject* go = target != nullptr ? target->gameObject() : nullptr; go != nullptr;
         go = go->parentObject()) {
        for (Engine::Component* c : go->GetComponents<Engine::Component>()) {
            if (auto* it = dynamic_cast<Halvorn::UIFramework::IInteractiveTransition*>(c)) {
                _interactiveTransition = it;
                // The interface pointer cannot tell whether its component still exists, so the Ref
                // is kept beside it and tested before each use.
                _interactiveOwner = c;
                break;
            }
        }
        if (_interactiveTransition != nullptr) break;
    }
    _finishCallback = std::move(onTransitionCompleteCallback);
    Engine::Animator* animator = _animator.get();
    if (animator != nullptr) animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    if (_wait) StopCoroutine(_wait);
    const int version = ++_version;
    Lock();
    if (animator != nullptr) {
        animator->CrossFade(StateName == TransitionWithAnimatorStateNames::Show ? "Show" : "Hide", 0.0f, 0,
                            0.0f);
        // Applies the switch now without advancing time; otherwise the hash read next could still
        // belong to the previous state.
        animator->Update(0.0f);
    }
    const int hash = animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0).fullPathHash : 0;
    // Also taken when there is no animator, since StillRunning is then false; the callback still
    // runs and the lock is released.
    if (!StillRunning(version, hash)) {
        // Already at its end: complete now.
        auto callback = std::move(_finishCallback);
        _finishCallback = nullptr;
        if (callback) callback();
        Unlock();
        return;
    }
    _wait = StartCoroutine(Wait(version, hash));
}

bool TransitionWithAnimator::StillRunning(int version, int stateHash) const {
    const Engine::Animator* animator = _animator.get();
    if (animator == nullptr || version != _version) return false;
    if (animator->IsInTransition(0)) return false;
    const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // normalizedTime counts plays of the state, so 1 is the end of the first one; a different hash
    // means the animator has moved on.
    return info.fullPathHash == stateHash && info.normalizedTime < 1.0f;
}

Engine::Routine TransitionWithAnimator::Wait(int version, int stateHash) {
    while (StillRunning(version, stateHash)) co_await Engine::NextFrame();
    // After a version change the callback and the lock are no longer this run's to complete or
    // release.
    if (version != _version) co_return;
    auto callback = std::move(_finishCallback);
    _finishCallback = nullptr;
    if (callback) callback();
    Unlock();
}

void TransitionWithAnimator::Cancel(Engine::Transform*) {
    ++_version;
    _finishCallback = nullptr;
    if (_wait) StopCoroutine(_wait);
    _wait = {};
    Unlock();
}

// Raising the version keeps a pending wait from completing, and the lock is released here because
// that wait will no longer do it.
void TransitionWithAnimator::OnDisable() {
    ++_version;
    Unlock();
}

void TransitionWithAnimator::Lock() {
    if (_locked) return;
    if (_interactiveTransition != nullptr && _interactiveOwner)
        _interactiveTransition->SetInteractiveTransitionState(false);
    _locked = true;
}

void TransitionWithAnimator::Unlock() {
    // Without a matching Lock there is nothing to release, so Cancel and OnDisable can call this
    // at any time without re-enabling a parent this transition did not lock.
    if (!_locked) return;
    if (_interactiveTransition != nullptr && _interactiveOwner)
        _interactiveTransition->SetInteractiveTransitionState(true);
    _locked = false;
}

}  // namespace Corvane::UI
