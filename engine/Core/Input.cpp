/*
 * Turns a stream of raw input events into state that holds still for a whole frame. The Feed
 * functions only queue events; BeginFrame clears the previous frame's edges and scroll, applies
 * the queue in order and derives a single touch from the left mouse button. The getters read that
 * result, so two calls in one frame agree. Everything shares one static state, in which held flags
 * last across frames while down and up flags last for one.
 */
#include "engine/Core/Input.h"

#include <array>
#include <deque>
#include <string>
#include <utility>

#include "engine/Core/Time.h"

namespace Engine {

namespace {

constexpr int kButtons = 3;

// code is the button or key index and down its new state; value carries the mouse position or the
// scroll delta instead.
struct QueuedEvent {
    enum Kind { MousePosition, MouseButton, Key, Scroll } kind;
    int code = 0;
    bool down = false;
    Vector2 value;
};

struct InputState {
    Vector2 mouse;
    // Mouse position as the previous BeginFrame left it, the base for a touch's deltaPosition.
    Vector2 lastTouchPosition;
    Vector2 scroll;
    std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    std::array<bool, KeyCodeCount> keyHeld{}, keyDown{}, keyUp{};
    bool anyDown = false;
    bool touchActive = false;
    Touch touch;
    // Events that BeginFrame could not apply yet stay here, in order, for the next frame.
    std::deque<QueuedEvent> queue;
};

InputState& I() {
    static InputState state;
    return state;
}

// Guards the index into the key arrays. 0 is refused as well, so FeedKey never marks slot 0.
bool ValidKey(KeyCode key) {
    int k = static_cast<int>(key);
    return k > 0 && k < KeyCodeCount;
}

}  // namespace

Vector3 Input::mousePosition() {
    return Vector3(I().mouse.x, I().mouse.y, 0.0f);
}

// The range test comes first and short-circuits, so a button outside 0..2 reads as not pressed
// instead of indexing past the array.
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && I().buttonDown[static_cast<size_t>(b)];
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kButtons && I().buttonHeld[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && I().buttonUp[static_cast<size_t>(b)];
}
Vector2 Input::mouseScrollDelta() {
    return I().scroll;
}

int Input::touchCount() {
    return I().touchActive ? 1 : 0;
}
// An index other than 0, or no active touch, gives a default Touch.
Touch Input::GetTouch(int index) {
    return index == 0 && I().touchActive ? I().touch : Touch{};
}

bool Input::GetKeyDown(KeyCode key) {
    return ValidKey(key) && I().keyDown[static_cast<size_t>(key)];
}
bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && I().keyHeld[static_cast<size_t>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && I().keyUp[static_cast<size_t>(key)];
}
bool Input::anyKeyDown() {
    return I().anyDown;
}
// Counts held mouse buttons as well as keys, as anyKeyDown does for presses.
bool Input::anyKey() {
    for (bool held : I().keyHeld)
        if (held) return true;
    for (bool held : I().buttonHeld)
        if (held) return true;
    return false;
}

void Input::FeedMousePosition(Vector2 pixels) {
    I().queue.push_back({QueuedEvent::MousePosition, 0, false, pixels});
}
void Input::FeedMouseButton(int button, bool down) {
    // Refused before queueing, because BeginFrame uses the code as an index without checking it
    // again.
    if (button < 0 || button >= kButtons) return;
    I().queue.push_back({QueuedEvent::MouseButton, button, down, {}});
}
void Input::FeedKey(KeyCode key, bool down) {
    if (!ValidKey(key)) return;
    I().queue.push_back({QueuedEvent::Key, static_cast<int>(key), down, {}});
}
void Input::FeedScroll(Vector2 delta) {
    I().queue.push_back({QueuedEvent::Scroll, 0, false, delta});
}

// Drops queued events too, and clears held keys and buttons without giving them an up edge.
void Input::Reset() {
    I() = InputState{};
}

void Input::BeginFrame() {
    InputState& s = I();
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.anyDown = false;
    s.scroll = {};
    // Apply events in order; one that would give a button or key a second edge this frame waits.
    while (!s.queue.empty()) {
        const QueuedEvent& e = s.queue.front();
        if (e.kind == QueuedEvent::MouseButton) {
            auto i = static_cast<size_t>(e.code);
            // Stops the whole queue, not just this button, so later events keep their order. Down,
            // up, down queued together take three frames: down in the first, up in the second,
            // down in the third. Without this a quick click would show both edges at once and
            // never read as held.
            if (s.buttonDown[i] || s.buttonUp[i]) break;
            if (e.down != s.buttonHeld[i]) {
                s.buttonHeld[i] = e.down;
                (e.down ? s.buttonDown[i] : s.buttonUp[i]) = true;
                if (e.down) s.anyDown = true;
            }
        } else if (e.kind == QueuedEvent::Key) {
            auto i = static_cast<size_t>(e.code);
            if (s.keyDown[i] || s.keyUp[i]) break;
            // An event that repeats the current state makes no edge and is dropped, so a repeated
            // down while a key is held is not a new press.
            if (e.down != s.keyHeld[i]) {
                s.keyHeld[i] = e.down;
                (e.down ? s.keyDown[i] : s.keyUp[i]) = true;
                if (e.down) s.anyDown = true;
            }
        } else if (e.kind == QueuedEvent::MousePosition) {
            s.mouse = e.value;
        } else {
            // Scroll events of one frame add up: (0, 1) and (0, 2) give (0, 3).
            s.scroll += e.value;
        }
        s.queue.pop_front();
    }
    // The left button stands for one finger.
    if (s.buttonDown[0]) {
        s.touchActive = true;
        // Uses the position after all events applied this frame, so a move queued behind the press
        // shifts where the touch begins and its delta stays zero.
        s.touch = Touch{0, s.mouse, {}, Time::unscaledDeltaTime(), 1, TouchPhase::Began};
    } else if (s.buttonHeld[0] && s.touchActive) {
        // From (10, 10) to (13, 14) the delta is (3, 4) with squared length 25, so the phase is
        // Moved; with no movement it is Stationary.
        Vector2 delta = s.mouse - s.lastTouchPosition;
        s.touch.deltaPosition = delta;
        s.touch.position = s.mouse;
        s.touch.deltaTime = Time::unscaledDeltaTime();
        s.touch.phase = delta.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    } else if (s.buttonUp[0] && s.touchActive) {
        // touchActive stays true here so that readers see the Ended touch for one frame; the next
        // BeginFrame without a press clears it.
        s.touch.deltaPosition = s.mouse - s.lastTouchPosition;
        s.touch.position = s.mouse;
        s.touch.phase = TouchPhase::Ended;
    } else {
        s.touchActive = false;
    }
    // Stored every frame, pressed or not, so the frame after Began measures its delta from where
    // the touch began.
    s.lastTouchPosition = s.mouse;
}

// Matches are exact and case-sensitive: the named table first, then the letter, digit and function
// key patterns. A name that fits none gives None.
KeyCode KeyCodeFromName(std::string_view name) {
    static const std::pair<const char*, KeyCode> named[] = {
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"UpArrow", KeyCode::UpArrow},
        {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow},
        {"LeftArrow", KeyCode::LeftArrow},
        {"LeftShift", KeyCode::LeftShift},
        {"LeftControl", KeyCode::LeftControl},
    };
    for (auto& [n, k] : named)
        if (name == n) return k;
    // Relies on the letters being consecutive in KeyCode: "C" gives A + 2. A lone "F" is taken
    // here as the letter, before the function key branch.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        // At most two digits get here, so n cannot overflow. "F12" builds 1, then 12, and gives F1
        // + 11; "F0" and "F13" fall out of range and end as None.
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return KeyCode::None;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    return KeyCode::None;
}

}  // namespace Engine
