#pragma once
// Input state for the current frame: mouse (pixels, origin bottom-left), touches synthesised from
// the left mouse button, and keys. Backends (the window, a scripted headless input, tests) feed
// events at any time; the frame loop applies them in its early phase, so edge flags (Down/Up)
// hold for exactly one frame. A press and release fed within one frame are spread over two
// frames, so nothing reading the frame misses the press.

#include <vector>

#include "engine/Core/KeyCode.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    /// Pixels, origin bottom-left.
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static Vector3 mousePosition();
    /// Button 0 left, 1 right, 2 middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    static int touchCount();
    /// Touch i of this frame; a default touch for an index out of range.
    static Touch GetTouch(int index);
    static bool touchSupported() { return true; }

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Some key or mouse button went down this frame.
    static bool anyKeyDown();
    static bool anyKey();

    // Feed API for backends; applied at the next early phase.
    static void FeedMousePosition(Vector2 pixels);
    static void FeedMouseButton(int button, bool down);
    static void FeedKey(KeyCode key, bool down);
    static void FeedScroll(Vector2 delta);

    /// Clears state and queued events (tests).
    static void Reset();

private:
    friend class FrameLoop;
    /// Clears last frame's edges and applies queued events.
    static void BeginFrame();
};

}  // namespace Engine
