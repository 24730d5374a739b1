#pragma once
// What one pointer (a touch, or the mouse as touch 0) is doing, handed to the pointer handlers.
// Positions are screen pixels, origin bottom-left.

#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"

namespace Engine::UI {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    /// Drawing order among the graphics pointers can hit (higher is on top).
    int depth = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    /// Movement since the last frame.
    Vector2 delta;
    /// Where the pointer went down.
    Vector2 pressPosition;
    Vector2 scrollDelta;
    /// Seconds (unscaled) of the last click, and clicks in a row.
    float clickTime = 0.0f;
    int clickCount = 0;
    /// A release now would be a click (no drag has started since the press).
    bool eligibleForClick = false;
    bool dragging = false;
    /// A drag starts only past the event system's threshold.
    bool useDragThreshold = true;

    /// The object under the pointer whose enter handler ran.
    Ref<GameObject> pointerEnter;
    /// The object that took the press (its down handler, else its click handler).
    Ref<GameObject> pointerPress;
    /// What the press hit, handler or not.
    Ref<GameObject> rawPointerPress;
    /// The object that would take a click on release.
    Ref<GameObject> pointerClick;
    /// The object receiving the drag.
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// Objects entered (the hovered one and its ancestors).
    std::vector<Ref<GameObject>> hovered;

    bool used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }

private:
    bool _used = false;
};

}  // namespace Engine::UI
