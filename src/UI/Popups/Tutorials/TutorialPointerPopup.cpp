/*
 * OnOpening places and turns the pivot, then PlayAnimation starts a looping sequence on the hand
 * inside it. Since the hand moves in the pivot's space, the motion follows the given angle. Update
 * closes the hint on a press, and OnClosing ends the loop.
 */
#include "UI/Popups/Tutorials/TutorialPointerPopup.h"

#include "engine/Core/Input.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/RectTransform.h"

namespace UI::Popups::Tutorials {

using Engine::Tweening::Ease;
using Engine::Tweening::Tweens;

void TutorialPointerPopup::OnCloned(const Engine::CloneMap& map) {
    UIScreen::OnCloned(map);
    map.Remap(highlightPivot);
    map.Remap(pointerGraphic);
}

void TutorialPointerPopup::OnOpening() {
    const TutorialPointerPopupProperties props = Properties ? *Properties : TutorialPointerPopupProperties{};
    if (Engine::UI::RectTransform* pivot = highlightPivot.get()) {
        pivot->SetPosition(props.Position);
        // Only the z angle is replaced; the x and y turns set on the pivot are kept.
        const Engine::Vector3 euler = pivot->localEulerAngles();
        pivot->SetLocalEulerAngles({euler.x, euler.y, props.Angle});
    }
    PlayAnimation(props.AnimationType);
}

void TutorialPointerPopup::OnClosing() {
    _motion.Kill();
}

void TutorialPointerPopup::Update() {
    // The press closes the hint and still reaches the card under it.
    if (isVisible && Engine::Input::GetMouseButtonDown(0)) UI_Close();
}

void TutorialPointerPopup::PlayAnimation(TutorialPointerAnimationType type) {
    _playing = type;
    _motion.Kill();
    Engine::UI::RectTransform* hand = pointerGraphic.get();
    if (hand == nullptr) return;
    // A killed motion can leave the hand shifted or shrunk. Pointing never touches the scale, so a
    // hand stopped at 0.8 by a tap would stay small without this reset.
    hand->SetAnchoredPosition({0.0f, 0.0f});
    hand->SetLocalScale(Engine::Vector3::one());
    _motion = Tweens::NewSequence();
    if (type == TutorialPointerAnimationType::Tap) {
        // A press onto the card: down and smaller, then back.
        _motion.Append(Tweens::Scale(hand, 0.8f, 0.3f).SetEase(Ease::InOutSine));
        _motion.Append(Tweens::Scale(hand, 1.0f, 0.3f).SetEase(Ease::InOutSine));
        // The pause makes a tap cycle 0.9 s, the same as the two 0.45 s halves of pointing.
        _motion.AppendInterval(0.3f);
    } else {
        // Pointing: a nudge along the pointer's axis.
        _motion.Append(Tweens::AnchorPosY(hand, -40.0f, 0.45f).SetEase(Ease::InOutSine));
        _motion.Append(Tweens::AnchorPosY(hand, 0.0f, 0.45f).SetEase(Ease::InOutSine));
    }
    _motion.SetLoops(-1).SetLink(this);
}

}  // namespace UI::Popups::Tutorials
