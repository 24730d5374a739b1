#pragma once
// FloatingUseRocketButtonBehavior: the look of the rocket button floating beside the flight. Not
// yet pressed, its outline breathes between two colours; pressed, it shows its pressed face in a
// white outline, takes no more presses, and its timer ring fills over the boost's time. Once the
// ring is full the spent button fades away.
//
// SpeedometerUseRocketButtonBehavior: the look of the rocket button sitting on the speedometer:
// pressed, it dims to half and its ring drains from 0.78 over the boost (a speed ring's boost too);
// then the button is gone for the rest of the flight.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/UI/Utils/SpeedometerBoostButtonLook.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Tweening/Sequence.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class CanvasGroup;
class Image;
}  // namespace Engine::UI
namespace Game::Features::PlaneFlight::PlaneBehaviors::OtherBehaviors {
class PlaneRocketsBehavior;
}
namespace Game::UI::Utils {
class FillImageTimeFiller;
}

namespace Game::UI::Buttons::UseRocketButton {

class UseRocketButton;

class FloatingUseRocketButtonBehavior
    : public Engine::Clonable<FloatingUseRocketButtonBehavior, Core::GameBehaviour>,
      public Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<UseRocketButton> useRocketButton;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Utils::FillImageTimeFiller> fillImageTimeFiller;
    Engine::Ref<Engine::GameObject> unpressedButtonObject;
    Engine::Ref<Engine::GameObject> pressedButtonObject;
    Engine::Ref<Engine::UI::Image> timerFillImage;
    Engine::Ref<Engine::UI::Image> outlineImage;
    Engine::Color unpressedOutlineColorA = Engine::Color(1.0f, 0.55f, 0.2f, 1.0f);
    Engine::Color unpressedOutlineColorB = Engine::Color(1.0f, 0.9f, 0.35f, 1.0f);
    Engine::Color pressedOutlineColor = Engine::Color::white();
    Engine::Tweening::Sequence unpressedOutlineColorWaveSequence;

    void TogglePressedVisuals(bool pressed);

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    void OnPressed(UseRocketButton* button);
    void OnBoostTimer(Features::PlaneFlight::PlaneBehaviors::OtherBehaviors::PlaneRocketsBehavior* b,
                      float seconds);

    bool _subscribed = false;
};

class SpeedometerUseRocketButtonBehavior
    : public Engine::Clonable<SpeedometerUseRocketButtonBehavior, Utils::SpeedometerBoostButtonLook>,
      public Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<UseRocketButton> useRocketButton;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool _subscribed = false;
};

}  // namespace Game::UI::Buttons::UseRocketButton
