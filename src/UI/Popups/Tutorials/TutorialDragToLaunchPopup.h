#pragma once
// TutorialDragToLaunchPopup: a hand that slides down from the plane resting on the slingshot, over
// and over, and a pulsing "drag" text. It blocks no pointer, so the player can grab the plane
// through it.

#include "Halvorn/UIFramework/UIScreen.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Vector3.h"
#include "engine/Tweening/Ease.h"
#include "engine/Tweening/Sequence.h"

namespace Engine::UI {
class RectTransform;
}
namespace Halvorn::UIFramework {
class UIFrame;
}

namespace UI::Popups::Tutorials {

struct TutorialDragToLaunchPopupProperties : Halvorn::UIFramework::ScreenProperties {
    /// World position of the plane on the slingshot.
    Engine::Vector3 planePosition;
};

class TutorialDragToLaunchPopup
    : public Engine::Clonable<TutorialDragToLaunchPopup,
                              Halvorn::UIFramework::UIScreen<TutorialDragToLaunchPopupProperties>>,
      public Engine::IInjectable {
public:
    Engine::Ref<Engine::UI::RectTransform> dragTextRectTransform;
    /// The hand; its parent rectangle is the space it slides in.
    Engine::Ref<Engine::UI::RectTransform> handSpriteRect;
    /// Seconds of one slide.
    float handTweenDuration = 1.2f;
    Engine::Tweening::Ease handTweenEaseType = Engine::Tweening::Ease::InOutSine;
    /// Length of the slide, canvas units.
    int dragAnimationDistance = 380;
    Halvorn::UIFramework::UIFrame* uiFrame = nullptr;

    void Inject(Engine::Resolver& resolver) override;
    void OnCloned(const Engine::CloneMap& map) override;

    Engine::Vector3 startDragPosition() const { return _startDragPosition; }
    Engine::Vector3 endDragPosition() const { return _endDragPosition; }

protected:
    void OnOpening() override;
    void OnClosing() override;

private:
    Engine::Tweening::Tween _textTween;
    Engine::Tweening::Tween _handTween;
    Engine::Vector3 _startDragPosition;
    Engine::Vector3 _endDragPosition;
};

}  // namespace UI::Popups::Tutorials
