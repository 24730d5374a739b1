#pragma once
// A control that raises onClick when clicked while interactable (a press and release on it with
// no drag in between).

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace Engine::UI {

class Button : public Clonable<Button, Selectable>, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    /// Raises onClick as a click would (when active and interactable).
    void Press();
};

}  // namespace Engine::UI
