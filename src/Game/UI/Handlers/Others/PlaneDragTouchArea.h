#pragma once
// PlaneDragTouchArea: the gameplay canvas's full-screen area through which presses reach the
// slingshot drag handler. The event system hands it the presses no button above it took; the
// drag handler decides (its canvas group, the game state, whether the press is on the plane).

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/UI/EventInterfaces.h"

namespace Game::UI::Handlers::Others {

class PlaneDragHandler;

class PlaneDragTouchArea : public Engine::Behaviour,
                           public Engine::UI::IPointerDownHandler,
                           public Engine::UI::IPointerUpHandler {
public:
    Engine::Ref<PlaneDragHandler> planeDragHandler;

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
};

}  // namespace Game::UI::Handlers::Others
