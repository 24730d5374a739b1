/*
 * Passes the pointer's press position and its release on to the drag handler, and drops both when
 * the planeDragHandler reference is empty.
 */
#include "Game/UI/Handlers/Others/PlaneDragTouchArea.h"

#include "Game/UI/Handlers/Others/PlaneDragHandler.h"

namespace Game::UI::Handlers::Others {

void PlaneDragTouchArea::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    if (PlaneDragHandler* handler = planeDragHandler.get()) handler->OnPointerDown(eventData.position);
}

void PlaneDragTouchArea::OnPointerUp(Engine::UI::PointerEventData&) {
    if (PlaneDragHandler* handler = planeDragHandler.get()) handler->OnPointerUp();
}

}  // namespace Game::UI::Handlers::Others
