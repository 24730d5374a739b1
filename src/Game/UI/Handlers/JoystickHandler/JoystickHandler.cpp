/*
 * Turns touch positions into a steering vector and places the knob to match. Presses and drags
 * both run DragStep, which updates currentInput first, then the knob from it, and finally adds to
 * the saved joystick time. UpdateJoystick and ResetHandle take the same two update steps without
 * the time. The graphic in joystick supplies centre, radius and dead zone; while it is null, input
 * reads as zero and the knob steps do nothing.
 */
#include "Game/UI/Handlers/JoystickHandler/JoystickHandler.h"

#include <cmath>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Signals/JoystickInteractedSignal.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandlerBehavior.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Di/Resolver.h"

namespace Game::UI::Handlers::JoystickHandler {

using Engine::Vector2;

Vector2 JoystickHandler::ComputeInput(Vector2 touch, Vector2 center, Vector2 radius, float scale,
                                      float deadZone) {
    // The touch is in screen pixels and the radius in canvas units, so the scale brings both to
    // pixels. With radius 100 and scale 2, a touch 50 pixels right of the centre gives x = 0.25.
    float rx = radius.x * scale;
    float ry = radius.y * scale;
    // A ring of no size (or a broken scale) has no travel: read as no input rather than inf/NaN.
    if (!(std::abs(rx) > 0.0f) || !(std::abs(ry) > 0.0f) || !std::isfinite(rx) || !std::isfinite(ry))
        return Vector2::zero();
    Vector2 input{(touch.x - center.x) / rx, (touch.y - center.y) / ry};
    // Dividing by a tiny radius can still overflow, and a NaN would fail both length comparisons
    // below and be returned as input.
    if (!std::isfinite(input.x) || !std::isfinite(input.y)) return Vector2::zero();
    float m = input.magnitude();
    if (m <= deadZone) return Vector2::zero();
    // Clamping the length rather than each axis keeps the direction: (1.5, 2) has length 2.5 and
    // becomes (0.6, 0.8).
    if (m > 1.0f) return input.normalized();
    return input;
}

void JoystickHandler::Inject(Engine::Resolver& resolver) {
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

JoystickHandlerBehavior* JoystickHandler::GetCurrentABJoystickHandlerBehavior() const {
    auto wanted = Core::Config::ABConfigsHandler::joystickConfig.GetJoystickType();
    for (const auto& child : gameObject()->children())
        for (JoystickHandlerBehavior* variant : child->GetComponentsInChildren<JoystickHandlerBehavior>(true))
            if (variant->joystickType == wanted) return variant;
    return nullptr;
}

void JoystickHandler::Start() {
    JoystickHandlerBehavior* variant = GetCurrentABJoystickHandlerBehavior();
    if (variant == nullptr) {
        // A configured variant this joystick does not carry: show the first one it has.
        for (const auto& child : gameObject()->children())
            if ((variant = child->GetComponentInChildren<JoystickHandlerBehavior>(true)) != nullptr) break;
        if (variant == nullptr) return;
        Engine::Debug::LogWarning(
            "[Joystick] no variant for the configured joystick type; using " + variant->gameObject()->name(),
            this);
    }
    // Activation lets the variant's Awake find this handler and its Start pass the graphic to
    // SetJoystick.
    variant->gameObject()->SetActive(true);
}

void JoystickHandler::OnPointerDown(const PointerEvent& eventData) {
    Halvorn::SignalHub::SignalHub::Get<Signals::JoystickInteractedSignal>().Dispatch();
    // Listeners run before the drag step, so one that moves the joystick here makes this same
    // press measure from the new centre.
    onPointerDown.Invoke(eventData);
    DragStep(eventData);
}

void JoystickHandler::OnDrag(const PointerEvent& eventData) {
    DragStep(eventData);
}

void JoystickHandler::OnPointerUp(const PointerEvent& eventData) {
    (void)eventData;
    onPointerUp.Invoke();
}

void JoystickHandler::DragStep(const PointerEvent& eventData) {
    UpdateCurrentInput(eventData.position);
    UpdateJoystickHandle();
    // Not saved by itself: the value reaches the file with the next save any other change makes.
    if (persistentDataManager != nullptr)
        persistentDataManager->SetSecondsSpentUsingJoystick(
            persistentDataManager->SecondsSpentUsingJoystick() + Engine::Time::deltaTime());
}

void JoystickHandler::UpdateCurrentInput(Vector2 touchPosition) {
    Others::Joystick* stick = joystick.get();
    if (stick == nullptr) {
        currentInput = Vector2::zero();
    } else {
        currentInput = ComputeInput(touchPosition, GetJoystickScreenPosition(), stick->GetRadius(),
                                    canvasScaleFactor, stick->deadZone);
    }
    // Raised for zero input and a missing graphic too, so listeners also learn that steering has
    // stopped.
    onUpdatedCurrentInput.Invoke(currentInput);
}

void JoystickHandler::UpdateJoystickHandle() {
    Others::Joystick* stick = joystick.get();
    if (stick == nullptr) return;
    Vector2 radius = stick->GetRadius();
    // The knob lives in canvas units, so no canvas scale applies. Input (0.6, 0.8), radius 100 on
    // both axes and handleRange 0.5 put it at (30, 40).
    stick->handleAnchoredPosition = {currentInput.x * radius.x * stick->handleRange,
                                     currentInput.y * radius.y * stick->handleRange};
}

void JoystickHandler::ResetHandle() {
    // A touch exactly on the centre has no offset and yields (0, 0), so the reset takes the normal
    // path and listeners are told.
    UpdateCurrentInput(GetJoystickScreenPosition());
    UpdateJoystickHandle();
}

void JoystickHandler::MoveJoystickToScreenPosition(Vector2 screenPosition) {
    Others::Joystick* stick = joystick.get();
    if (stick == nullptr) return;
    stick->anchoredPosition = GetAnchoredPositionWithScreenPosition(screenPosition);
    // Input is measured from screenCenter, not from anchoredPosition, so both must change together
    // or touches would be read against the old centre. currentInput itself keeps its value until
    // the next update.
    stick->screenCenter = screenPosition;
}

Vector2 JoystickHandler::GetAnchoredPositionWithScreenPosition(Vector2 screenPosition) const {
    // The handler's area is the whole screen until the canvas is merged: canvas units from its corner.
    float scale = canvasScaleFactor > 0.0f ? canvasScaleFactor : 1.0f;
    // At scale 2, the screen point (600, 300) becomes (300, 150).
    return screenPosition / scale;
}

Vector2 JoystickHandler::GetJoystickScreenPosition() const {
    const Others::Joystick* stick = joystick.get();
    return stick != nullptr ? stick->screenCenter : Vector2::zero();
}

void JoystickHandler::UpdateJoystick(Vector2 touchPosition) {
    UpdateCurrentInput(touchPosition);
    UpdateJoystickHandle();
}

}  // namespace Game::UI::Handlers::JoystickHandler
