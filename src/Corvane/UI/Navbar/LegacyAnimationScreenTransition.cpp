/*
 * Plays a legacy animation clip and reports completion from a coroutine that waits for the clip's
 * length. Animate stores the callback and the coroutine handle; Run, Finish and Cancel each clear
 * both, and the callback is emptied before it is invoked, so it cannot run twice.
 */
#include "Corvane/UI/Navbar/LegacyAnimationScreenTransition.h"

#include "Halvorn/UIFramework/UIScreenBase.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"

namespace Corvane::UI::Navbar {

void LegacyAnimationScreenTransition::Finish() {
    auto callback = std::move(previousCallbackWhenFinished);
    previousCallbackWhenFinished = nullptr;
    if (callback) callback();
    if (_routine) StopCoroutine(_routine);
    _routine = {};
}

// Unlike Finish, this drops the pending callback without running it.
void LegacyAnimationScreenTransition::Cancel(Engine::Transform*) {
    previousCallbackWhenFinished = nullptr;
    if (_routine) StopCoroutine(_routine);
    _routine = {};
}

void LegacyAnimationScreenTransition::Animate(Engine::Transform* target,
                                              std::function<void()> onTransitionCompleteCallback) {
    // Comes before the target is checked, so the earlier caller gets its completion even when this
    // run fails for lack of an Animation.
    Finish();
    Engine::Animation* animation = target != nullptr ? target->GetComponent<Engine::Animation>() : nullptr;
    if (animation == nullptr) {
        const std::string text =
            target != nullptr
                ? target->name() + " (" + Halvorn::UIFramework::UIScreenBase::TypeName(typeid(*target)) + ")"
                : std::string("null");
        Engine::Debug::LogError("[LegacyAnimationScreenTransition] No Animation component in " + text, this);
        if (onTransitionCompleteCallback) onTransitionCompleteCallback();
        return;
    }
    animation->SetClip(clip);
    previousCallbackWhenFinished = std::move(onTransitionCompleteCallback);
    for (Engine::AnimationState* s : animation->states()) {
        // A reversed clip of 0.4 seconds starts at time 0.4 and runs at speed -1 down to 0.
        s->time = playReverse ? s->length() : 0.0f;
        s->speed = playReverse ? -1.0f : 1.0f;
    }
    animation->Play(Engine::Animation::PlayMode::StopAll);
    _routine = StartCoroutine(Run(clip ? clip->length() : 0.0f));
}

Engine::Routine LegacyAnimationScreenTransition::Run(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    // Cleared before the callback: if that starts a new run, Finish finds no routine to stop and
    // the new handle is not overwritten.
    _routine = {};
    auto callback = std::move(previousCallbackWhenFinished);
    previousCallbackWhenFinished = nullptr;
    if (callback) callback();
}

}  // namespace Corvane::UI::Navbar
