#pragma once
// TutorialPointerPopup: a pointer over one upgrade card. It opens at a world position with a turn
// of its pointer and one of two looping motions (pointing or tapping), and closes at the next
// press of the primary pointer anywhere; the press still reaches what lies under it, since the
// popup blocks nothing.

#include <memory>

#include "Game/UI/Tutorials/UpgradesTutorial/Config/TutorialPointerAnimationType.h"
#include "Halvorn/UIFramework/UIScreen.h"
#include "engine/Math/Vector3.h"
#include "engine/Tweening/Sequence.h"

namespace Engine::UI {
class RectTransform;
}

namespace UI::Popups::Tutorials {

using TutorialPointerAnimationType =
    ::Game::UI::Tutorials::UpgradesTutorial::Config::TutorialPointerAnimationType;

struct TutorialPointerPopupProperties : Halvorn::UIFramework::ScreenProperties {
    /// World position of the pointer's pivot.
    Engine::Vector3 Position;
    /// Degrees about the screen's normal.
    float Angle = 0.0f;
    TutorialPointerAnimationType AnimationType = TutorialPointerAnimationType::Point;
};

class TutorialPointerPopup
    : public Engine::Clonable<TutorialPointerPopup,
                              Halvorn::UIFramework::UIScreen<TutorialPointerPopupProperties>> {
public:
    /// The pointer's rectangle, placed at Position.
    Engine::Ref<Engine::UI::RectTransform> highlightPivot;
    /// The hand inside the pivot that the motion moves.
    Engine::Ref<Engine::UI::RectTransform> pointerGraphic;

    void OnCloned(const Engine::CloneMap& map) override;
    TutorialPointerAnimationType playingAnimation() const { return _playing; }

protected:
    void OnOpening() override;
    void OnClosing() override;
    void Update() override;

private:
    void PlayAnimation(TutorialPointerAnimationType type);

    Engine::Tweening::Sequence _motion;
    TutorialPointerAnimationType _playing = TutorialPointerAnimationType::Point;
};

}  // namespace UI::Popups::Tutorials
