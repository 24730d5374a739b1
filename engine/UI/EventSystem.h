#pragma once
// Turns the frame's touches (the mouse's left button is touch 0) into pointer events on the UI:
// press, release, click (a release over the object that took the press, with no drag begun in
// between), enter and exit, and drags that begin once the pointer has moved pixelDragThreshold
// pixels. A drag that begins on another object than the one pressed (a scroll view under a
// button) releases the press and cancels its click. The back key (Escape) raises backKeyPressed.
//
// The UI system runs the current event system early each frame (after input, before the
// behaviours' Update). Without an enabled event system no pointer events are sent.

#include <map>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Input.h"
#include "engine/UI/PointerEventData.h"

namespace Engine::UI {

class EventSystem : public Clonable<EventSystem, Behaviour> {
public:
    /// The most recently enabled event system, or null.
    static EventSystem* current();
    /// The back key went down this frame.
    static inline Event<> backKeyPressed;

    int pixelDragThreshold = 10;

    /// Graphics under a screen point that pointers can hit, topmost first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    /// Whether a pointer (-1: any) is over a UI object that takes pointer hits.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* go) { _selected = go; }
    /// The state of a pointer that is down, or null.
    const PointerEventData* GetPointer(int pointerId) const;

    /// One frame of pointer processing (called by the UI system).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessTouch(const Touch& touch);
    void Press(PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, GameObject* hit, bool canceled);
    void Move(PointerEventData& data, GameObject* hit);
    void Drag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* hit);
    RaycastResult Raycast(Vector2 screenPoint) const;

    std::map<int, PointerEventData> _pointers;
    Ref<GameObject> _selected;

    static inline std::vector<EventSystem*> _enabled;  // non-owning; removed in OnDisable
};

}  // namespace Engine::UI
