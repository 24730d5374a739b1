/*
 * Runs one toast through show, wait and hide with two tween handles, closeTween for the wait and
 * _animation for the current movement. ShowWithMessage may be called again on a toast that is
 * still up or already hiding: the old timer is killed and _hiding is cleared, so the toast starts
 * over.
 */
#include "Game/UI/Popups/TinyMessage/TinyMessageItem.h"

#include "engine/Core/GameObject.h"
#include "engine/Tweening/Tweens.h"

namespace Game::UI::Popups::TinyMessage {

using Engine::Tweening::Ease;
using Engine::Tweening::Tweens;

void TinyMessageItem::ShowWithMessage(const std::string& message, float duration) {
    if (Engine::UI::Text* label = text.get()) label->SetText(message);
    Show();
    closeTween.Kill();
    Engine::Ref<TinyMessageItem> self(this);
    closeTween = Tweens::DelayedCall(duration,
                                     [self] {
                                         if (TinyMessageItem* item = self.get()) item->Hide();
                                     })
                     .SetUpdate(true)
                     .SetLink(this);
}

void TinyMessageItem::Show() {
    _hiding = false;
    if (Engine::Animator* a = animator.get()) a->SetTrigger("Show");
    _animation.Kill();
    transform()->SetLocalScale(Engine::Vector3(0.6f, 0.6f, 1.0f));
    _animation = Tweens::Scale(transform(), 1.0f, AnimationSeconds)
                     .SetEase(Ease::OutBack)
                     .SetUpdate(true)
                     .SetLink(this);
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(0.0f);
        Tweens::Fade(group, 1.0f, AnimationSeconds).SetUpdate(true).SetLink(this);
    }
}

void TinyMessageItem::Hide() {
    // The timer keeps running after a Hide from elsewhere, so its later call ends here instead of
    // restarting the fade.
    if (_hiding) return;
    _hiding = true;
    if (Engine::Animator* a = animator.get()) a->SetTrigger("Hide");
    _animation.Kill();
    Engine::Ref<TinyMessageItem> self(this);
    auto finished = [self] {
        TinyMessageItem* item = self.get();
        // Show clears _hiding, so a late completion does not hand back a toast that is visible
        // again.
        if (item == nullptr || !item->_hiding) return;
        if (item->onHidden) item->onHidden(item);
    };
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        // The fade-in started by Show is not kept in _animation, so it is killed through its
        // target; otherwise two fades would set the alpha at once.
        Tweens::Kill(group);
        _animation =
            Tweens::Fade(group, 0.0f, AnimationSeconds).SetUpdate(true).SetLink(this).OnComplete(finished);
    } else {
        _animation = Tweens::Scale(transform(), 0.0f, AnimationSeconds)
                         .SetUpdate(true)
                         .SetLink(this)
                         .OnComplete(finished);
    }
}

void TinyMessageItem::OnDisable() {
    closeTween.Kill();
    _animation.Kill();
}

void TinyMessageItem::OnCloned(const Engine::CloneMap& map) {
    map.Remap(text);
    map.Remap(animator);
    map.Remap(canvasGroup);
    // A clone starts idle: with the source's callback it would report to the source's owner.
    onHidden = nullptr;
    closeTween = {};
    _animation = {};
    _hiding = false;
}

}  // namespace Game::UI::Popups::TinyMessage
