/*
 * On opening, the plane's world position is projected to the screen and then into the hand's
 * parent rectangle, which gives the start and end of the slide. The text and hand tweens start
 * from there and are stopped on closing. The positions are worked out once per opening, so a
 * camera that moves later does not shift the hand.
 */
#include "UI/Popups/Tutorials/TutorialDragToLaunchPopup.h"

#include "Game/Utils/Others/ExtensionsTweens.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Di/Resolver.h"
#include "engine/Rendering/Camera.h"
#include "engine/Tweening/Tweens.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/RectTransformUtility.h"

namespace UI::Popups::Tutorials {

using Engine::Tweening::Tweens;

void TutorialDragToLaunchPopup::Inject(Engine::Resolver& resolver) {
    uiFrame = resolver.Resolve<Halvorn::UIFramework::UIFrame>();
}

void TutorialDragToLaunchPopup::OnCloned(const Engine::CloneMap& map) {
    UIScreen::OnCloned(map);
    // After cloning, both references must be mapped to the clone's own objects, or its tweens
    // would move those of the source.
    map.Remap(dragTextRectTransform);
    map.Remap(handSpriteRect);
}

void TutorialDragToLaunchPopup::OnOpening() {
    Engine::UI::RectTransform* hand = handSpriteRect.get();
    // Opened without properties, the hand is placed as if the plane stood at the world origin.
    const Engine::Vector3 planePosition = Properties ? Properties->planePosition : Engine::Vector3();
    if (hand != nullptr) {
        // The level's camera of the moment: the frame's, else the scene's main one.
        Engine::Camera* worldCamera = uiFrame != nullptr ? uiFrame->MainCamera() : nullptr;
        if (worldCamera == nullptr) worldCamera = Engine::Camera::main();
        Engine::Vector2 screen;
        if (worldCamera != nullptr) {
            const Engine::Vector3 p = worldCamera->WorldToScreenPoint(planePosition);
            screen = {p.x, p.y};
        }
        // Stays null without a frame or canvas, and for an overlay canvas, whose screen points
        // need no camera.
        Engine::Camera* canvasCamera = nullptr;
        if (uiFrame != nullptr)
            if (Engine::UI::Canvas* canvas = uiFrame->MainCanvas();
                canvas != nullptr && canvas->renderMode != Engine::UI::RenderMode::ScreenSpaceOverlay)
                canvasCamera = canvas->worldCamera();
        Engine::Vector2 local;
        auto* parent = dynamic_cast<Engine::UI::RectTransform*>(hand->parent());
        if (parent != nullptr)
            Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, canvasCamera,
                                                                                 local);
        // The hand is shifted right by half its width. With local (100, 50), a hand 80 wide and a
        // distance of 380, it slides from (140, 50) to (140, -330).
        _startDragPosition = {local.x + hand->rect().width * 0.5f, local.y, 0.0f};
        _endDragPosition = {_startDragPosition.x, local.y - static_cast<float>(dragAnimationDistance), 0.0f};
    }
    _textTween.Kill();
    if (Engine::UI::RectTransform* text = dragTextRectTransform.get())
        _textTween = Game::Utils::Others::Extensions::DoWaveSequence(text, 0.05f, 1.5f);
    if (hand != nullptr) {
        // The tween is given only its end point, so the hand must already be at the start when it
        // is made; each loop then restarts from there.
        hand->SetAnchoredPosition({_startDragPosition.x, _startDragPosition.y});
        _handTween.Kill();
        _handTween = Tweens::AnchorPos(hand, {_endDragPosition.x, _endDragPosition.y}, handTweenDuration)
                         .SetEase(handTweenEaseType)
                         .SetLoops(-1, Engine::Tweening::LoopType::Restart)
                         .SetLink(this);
    }
}

void TutorialDragToLaunchPopup::OnClosing() {
    // The hand's slide loops without end and would go on running after closing if it were not
    // killed here.
    _textTween.Kill();
    _handTween.Kill();
}

}  // namespace UI::Popups::Tutorials
