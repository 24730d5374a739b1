#pragma once
// The small behaviours a joystick variant is made of. Each listens to the handlers' static pointer
// events while it is enabled (only the chosen variant's are), through its variant's root:
//   ShowOnTouch...          a press shows the variant's graphic;
//   HideOnRelease...        the graphic is hidden at start and on release;
//   MoveToTouchPosition...  a press moves the joystick under the finger (before the press's
//                           input is read, so a press starts from the centre);
//   ResetHandleOnReleased...a release sets the input to (0, 0) and centres the knob;
//   ResetPositionOnRelease..a release puts the graphic back where it was at start.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "Game/UI/Handlers/JoystickHandler/JoystickHandlerBehavior.h"
#include "engine/Core/Ref.h"

namespace Game::UI::Handlers::JoystickHandler {

/// Shared plumbing: the variant root and the subscription while enabled.
template <class Self>
class JoystickVariantBehavior : public Engine::Clonable<Self, Game::Core::GameBehaviour>,
                                public Game::Core::IEventSubscriberDeclarator {
public:
    Engine::Ref<JoystickHandlerBehavior> joystickHandlerBehavior;

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(joystickHandlerBehavior); }

protected:
    JoystickHandler* Handler() const {
        JoystickHandlerBehavior* variant = joystickHandlerBehavior.get();
        return variant != nullptr ? variant->joystickHandler.get() : nullptr;
    }
    Others::Joystick* Graphic() const {
        JoystickHandlerBehavior* variant = joystickHandlerBehavior.get();
        return variant != nullptr ? variant->joystick.get() : nullptr;
    }

public:
    void SubscribeToEvents() override {
        if constexpr (requires(Self & s, const PointerEvent& e) { s.OnPointerDown(e); })
            JoystickHandler::onPointerDown.Subscribe(static_cast<Self*>(this), &Self::OnPointerDown);
        if constexpr (requires(Self & s) { s.OnPointerUp(); })
            JoystickHandler::onPointerUp.Subscribe(static_cast<Self*>(this), &Self::OnPointerUp);
    }
    void UnsubscribeFromEvents() override {
        JoystickHandler::onPointerDown.Unsubscribe(this);
        JoystickHandler::onPointerUp.Unsubscribe(this);
    }
};

class ShowOnTouchJoystickHandlerBehavior final
    : public JoystickVariantBehavior<ShowOnTouchJoystickHandlerBehavior> {
public:
    void OnPointerDown(const PointerEvent& eventData) {
        (void)eventData;
        if (Others::Joystick* graphic = Graphic()) graphic->gameObject()->SetActive(true);
    }
};

class HideOnReleaseJoystickHandlerBehavior final
    : public JoystickVariantBehavior<HideOnReleaseJoystickHandlerBehavior> {
public:
    void OnPointerUp() {
        if (Others::Joystick* graphic = Graphic()) graphic->gameObject()->SetActive(false);
    }

protected:
    void Start() override { OnPointerUp(); }
};

class MoveToTouchPositionJoystickHandlerBehavior final
    : public JoystickVariantBehavior<MoveToTouchPositionJoystickHandlerBehavior> {
public:
    void OnPointerDown(const PointerEvent& eventData) {
        if (JoystickHandler* handler = Handler()) handler->MoveJoystickToScreenPosition(eventData.position);
    }
};

class ResetHandleOnReleasedJoystickHandlerBehavior final
    : public JoystickVariantBehavior<ResetHandleOnReleasedJoystickHandlerBehavior> {
public:
    void OnPointerUp() {
        if (JoystickHandler* handler = Handler()) handler->ResetHandle();
    }
};

class ResetPositionOnReleaseJoystickHandlerBehavior final
    : public JoystickVariantBehavior<ResetPositionOnReleaseJoystickHandlerBehavior> {
public:
    /// The graphic's place at start (its anchored position; its screen centre alongside).
    Engine::Vector2 originalJoystickLocalPosition;

    void OnPointerUp() {
        if (Others::Joystick* graphic = Graphic()) {
            graphic->anchoredPosition = originalJoystickLocalPosition;
            graphic->screenCenter = _originalScreenCenter;
        }
    }

protected:
    void Start() override {
        if (Others::Joystick* graphic = Graphic()) {
            originalJoystickLocalPosition = graphic->anchoredPosition;
            _originalScreenCenter = graphic->screenCenter;
        }
    }

private:
    Engine::Vector2 _originalScreenCenter;
};

}  // namespace Game::UI::Handlers::JoystickHandler
