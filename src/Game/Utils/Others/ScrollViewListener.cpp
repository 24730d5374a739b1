/*
 * Forwards each drag callback to its matching static event, along with the listener and the
 * pointer data.
 */
#include "Game/Utils/Others/ScrollViewListener.h"

namespace Game::Utils::Others {

void ScrollViewListener::OnBeginDrag(Engine::UI::PointerEventData& eventData) {
    // Set before the event goes out, so subscribers reading isDragging see the new state.
    isDragging = true;
    onBeginDrag.Invoke(this, eventData);
}

void ScrollViewListener::OnDrag(Engine::UI::PointerEventData& eventData) {
    onDrag.Invoke(this, eventData);
}

void ScrollViewListener::OnEndDrag(Engine::UI::PointerEventData& eventData) {
    isDragging = false;
    onEndDrag.Invoke(this, eventData);
}

void ScrollViewListener::ResetStaticEvents() {
    onBeginDrag.Clear();
    onDrag.Clear();
    onEndDrag.Clear();
}

}  // namespace Game::Utils::Others
