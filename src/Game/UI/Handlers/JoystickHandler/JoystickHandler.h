#pragma once
// JoystickHandler: the on-screen steering stick. It turns pointer presses and drags on its area
// into currentInput, which the flight model reads every physics step:
//   - x is the deflection to the right, y upwards, each divided by the joystick's radius on its
//     own axis (so an oval ring gives an oval travel);
//   - a length up to and including the dead zone reads as (0, 0); a length above 1 is cut to 1;
//     in between the raw value stays (no rescaling);
//   - the value stays after the finger lifts, until the next update (a reset behaviour clears it).
// Every press sends the joystick-interaction signal, raises onPointerDown and then runs the drag
// step, so a press alone already counts as input.
//
// The look comes from one of the variant children (JoystickHandlerBehavior), chosen at start by the
// joystick A/B record. The pointer handlers take the pointer's screen position; the gameplay
// canvas's JoystickTouchArea hands them the event system's pointer events.

#include "Game/Core/GameBehaviour.h"
#include "Game/Features/PlaneFlight/Seams/PointerEvent.h"
#include "Game/UI/Others/Joystick.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Vector2.h"

namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::UI::Handlers::JoystickHandler {

using PointerEvent = Features::PlaneFlight::Seams::PointerEvent;
class JoystickHandlerBehavior;

class JoystickHandler final : public Engine::Clonable<JoystickHandler, Game::Core::GameBehaviour>,
                              public Engine::IInjectable {
public:
    /// The steering value: length 0 or in (deadZone, 1]; x right, y up.
    Engine::Vector2 currentInput;
    /// The active variant's graphic (handed over by the variant at its start).
    Engine::Ref<::Game::UI::Others::Joystick> joystick;
    /// The save-game manager (from the container; it outlives every scene). Drags add their frame
    /// time to its joystick seconds; without one nothing is counted.
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    /// Scale factor of the parent canvas (screen pixels per canvas unit).
    float canvasScaleFactor = 1.0f;

    /// Raised by every press, with the pointer event, before the press's drag step.
    static inline Engine::Event<const PointerEvent&> onPointerDown;
    static inline Engine::Event<> onPointerUp;
    /// Raised after every input update with the final (dead-zoned, clamped) value.
    static inline Engine::Event<Engine::Vector2> onUpdatedCurrentInput;

    // ---- pointer handlers ------------------------------------------------------------------------
    void OnPointerDown(const PointerEvent& eventData);
    void OnDrag(const PointerEvent& eventData);
    /// Raises onPointerUp; the input and the knob stay where they are.
    void OnPointerUp(const PointerEvent& eventData);

    // ---- operations ------------------------------------------------------------------------------
    /// Recomputes currentInput from a touch (screen pixels) and raises onUpdatedCurrentInput.
    void UpdateCurrentInput(Engine::Vector2 touchPosition);
    /// Puts the knob at input x radius x handleRange from the centre.
    void UpdateJoystickHandle();
    /// Input (0, 0) and the knob centred (raises onUpdatedCurrentInput with (0, 0)).
    void ResetHandle();
    /// Moves the joystick so that its centre is under the screen point.
    void MoveJoystickToScreenPosition(Engine::Vector2 screenPosition);
    Engine::Vector2 GetAnchoredPositionWithScreenPosition(Engine::Vector2 screenPosition) const;
    /// The joystick's centre in screen pixels.
    Engine::Vector2 GetJoystickScreenPosition() const;
    /// UpdateCurrentInput then UpdateJoystickHandle, without counting joystick seconds.
    void UpdateJoystick(Engine::Vector2 touchPosition);
    void SetJoystick(::Game::UI::Others::Joystick* value) { joystick = value; }
    /// The first variant below the handler (inactive ones included) of the configured joystick
    /// type; none when no child matches.
    JoystickHandlerBehavior* GetCurrentABJoystickHandlerBehavior() const;

    /// The input a touch gives for a joystick centred at center with the given radius (canvas
    /// units) on a canvas of the given scale: normalised per axis, then dead zone and clamp.
    static Engine::Vector2 ComputeInput(Engine::Vector2 touch, Engine::Vector2 center, Engine::Vector2 radius,
                                        float scale, float deadZone);

    /// The save-game manager.
    void Inject(Engine::Resolver& resolver) override;

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(joystick); }

protected:
    /// Activates the configured variant (the first variant, logged, when none is of that type).
    void Start() override;

private:
    void DragStep(const PointerEvent& eventData);
};

}  // namespace Game::UI::Handlers::JoystickHandler
