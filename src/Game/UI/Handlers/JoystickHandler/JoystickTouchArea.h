#pragma once
// JoystickTouchArea: the gameplay canvas's full-screen area that steers. Presses, drags and
// releases the event system hands it go to the joystick of the plane in play, while that
// joystick is switched on (from the launch to the crash or the finish line).

#include <functional>

#include "engine/Core/Behaviour.h"
#include "engine/UI/EventInterfaces.h"

namespace Game::UI::Handlers::JoystickHandler {

class JoystickHandler;

class JoystickTouchArea : public Engine::Behaviour,
                          public Engine::UI::IPointerDownHandler,
                          public Engine::UI::IInitializePotentialDragHandler,
                          public Engine::UI::IDragHandler,
                          public Engine::UI::IPointerUpHandler {
public:
    /// The joystick of the plane in play, or null.
    std::function<JoystickHandler*()> currentJoystick;

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;

private:
    /// The joystick when it is switched on.
    JoystickHandler* ActiveJoystick() const;

    bool _pressed = false;
};

}  // namespace Game::UI::Handlers::JoystickHandler
