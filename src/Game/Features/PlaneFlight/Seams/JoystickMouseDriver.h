#pragma once
// Stand-in for the UI canvas's pointer events on the joystick until that canvas is merged: the
// left mouse button (the engine's touch 0) pressed anywhere on the screen is a press on the
// joystick, moving it with the button held is a drag, letting go a release. It sits on the
// handler's object, so it runs only while the joystick is switched on.

#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Input.h"

namespace Game::Features::PlaneFlight::Seams {

class JoystickMouseDriver final : public Engine::Clonable<JoystickMouseDriver, Engine::Behaviour> {
protected:
    void Update() override {
        auto* handler = GetComponent<UI::Handlers::JoystickHandler::JoystickHandler>();
        if (handler == nullptr) return;
        Engine::Vector3 mouse = Engine::Input::mousePosition();
        PointerEvent event{{mouse.x, mouse.y}};
        if (Engine::Input::GetMouseButtonDown(0)) {
            _pressed = true;
            _last = event.position;
            handler->OnPointerDown(event);
        } else if (_pressed && Engine::Input::GetMouseButton(0) && event.position != _last) {
            _last = event.position;
            handler->OnDrag(event);
        }
        if (_pressed && Engine::Input::GetMouseButtonUp(0)) {
            _pressed = false;
            handler->OnPointerUp(event);
        }
    }
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
    Engine::Vector2 _last;
};

}  // namespace Game::Features::PlaneFlight::Seams
