#pragma once
// Joystick: the graphic of one joystick variant: its centre, the ring whose size sets the radius,
// and the knob. Until the UI canvas is merged the rectangles are kept as plain values in canvas
// units (centre in screen pixels); the handler reads and writes only what is below.

#include "Game/Core/GameBehaviour.h"
#include "engine/Math/Vector2.h"

namespace Game::UI::Others {

class Joystick final : public Engine::Clonable<Joystick, Game::Core::GameBehaviour> {
public:
    /// How far the knob travels, as a fraction of the radius.
    float handleRange = 1.0f;
    /// Input lengths up to and including this value read as no input.
    float deadZone = 0.0f;

    /// The joystick's centre on screen (pixels, origin bottom-left); its rectangle's position.
    Engine::Vector2 screenCenter;
    /// The joystick rectangle's anchored position (where MoveJoystickToScreenPosition puts it).
    Engine::Vector2 anchoredPosition;
    /// The ring's size in canvas units; half of it is the radius.
    Engine::Vector2 borderSize{200.0f, 200.0f};
    /// The knob's anchored position relative to the centre, canvas units.
    Engine::Vector2 handleAnchoredPosition;

    /// Half the ring's size, per axis (canvas units).
    Engine::Vector2 GetRadius() const { return borderSize * 0.5f; }
};

}  // namespace Game::UI::Others
