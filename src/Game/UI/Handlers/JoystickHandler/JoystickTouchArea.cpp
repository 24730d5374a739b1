/*
 * Passes pointer events on to whichever joystick currentJoystick supplies, provided it is active
 * in the hierarchy. The joystick is looked up again for each press, drag and release instead of
 * being cached, so one switched off mid-gesture stops receiving events. _pressed ties the gesture
 * together: drags and releases count only after a press that reached a joystick.
 */
#include "Game/UI/Handlers/JoystickHandler/JoystickTouchArea.h"

#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"
#include "engine/Core/GameObject.h"

namespace Game::UI::Handlers::JoystickHandler {

JoystickHandler* JoystickTouchArea::ActiveJoystick() const {
    JoystickHandler* joystick = currentJoystick ? currentJoystick() : nullptr;
    if (joystick == nullptr || !joystick->gameObject()->activeInHierarchy()) return nullptr;
    return joystick;
}

void JoystickTouchArea::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    JoystickHandler* joystick = ActiveJoystick();
    if (joystick == nullptr) return;
    _pressed = true;
    joystick->OnPointerDown({eventData.position});
}

void JoystickTouchArea::OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData) {
    // Steering starts with the first pixel of movement, not after the drag threshold.
    eventData.useDragThreshold = false;
}

void JoystickTouchArea::OnDrag(Engine::UI::PointerEventData& eventData) {
    JoystickHandler* joystick = ActiveJoystick();
    if (joystick == nullptr || !_pressed) return;
    joystick->OnDrag({eventData.position});
}

void JoystickTouchArea::OnPointerUp(Engine::UI::PointerEventData& eventData) {
    if (!_pressed) return;
    // Cleared before the lookup, so the press ends even when no joystick is active any more.
    _pressed = false;
    if (JoystickHandler* joystick = ActiveJoystick()) joystick->OnPointerUp({eventData.position});
}

}  // namespace Game::UI::Handlers::JoystickHandler
