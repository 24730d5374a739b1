#pragma once
// ScrollViewListener: relays the drags of a scroll view to static events shared by every
// listener; each event carries the listener, so a subscriber can tell the views apart.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/UI/EventInterfaces.h"

namespace Game::Utils::Others {

class ScrollViewListener : public Engine::Clonable<ScrollViewListener, Game::Core::GameBehaviour>,
                           public Engine::UI::IBeginDragHandler,
                           public Engine::UI::IDragHandler,
                           public Engine::UI::IEndDragHandler {
public:
    using DragEvent = Engine::Event<ScrollViewListener*, Engine::UI::PointerEventData&>;
    static inline DragEvent onBeginDrag;
    static inline DragEvent onDrag;
    static inline DragEvent onEndDrag;

    bool isDragging = false;

    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

    /// Drops every listener of the static events (tests).
    static void ResetStaticEvents();
};

}  // namespace Game::Utils::Others
