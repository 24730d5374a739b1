#pragma once
// TinyMessageItem: one toast on screen. ShowWithMessage sets the text, plays the "Show" animation
// and hides the toast after the given real-time seconds (the time scale does not stop it). When
// the "Hide" animation has played, the toast hands itself back through onHidden (the popup
// returns it to the pool), so the number of toast objects stays bounded by those on screen.

#include <functional>
#include <string>

#include "engine/Animation/Animator.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Tweening/Tween.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::UI::Popups::TinyMessage {

class TinyMessageItem : public Engine::Clonable<TinyMessageItem, Engine::Behaviour> {
public:
    static inline const int ShowAnim = Engine::Animator::StringToHash("Show");
    static inline const int HideAnim = Engine::Animator::StringToHash("Hide");
    /// Seconds of the built-in show and hide animation (real time).
    static constexpr float AnimationSeconds = 0.2f;

    Engine::Ref<Engine::UI::Text> text;
    /// Optional: gets the "Show" and "Hide" triggers.
    Engine::Ref<Engine::Animator> animator;
    /// Faded in and out by the built-in animation.
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    /// Runs once the hide animation has finished.
    std::function<void(TinyMessageItem*)> onHidden;

    void ShowWithMessage(const std::string& message, float duration);
    void Show();
    void Hide();
    bool IsHiding() const { return _hiding; }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnDisable() override;

private:
    Engine::Tweening::Tween closeTween;
    Engine::Tweening::Tween _animation;
    bool _hiding = false;
};

}  // namespace Game::UI::Popups::TinyMessage
