#pragma once
// The on-screen keyboard as the UI sees it: whether it shows and the screen area it covers (in
// pixels, origin bottom-left). The desktop has none; a platform layer (or a test) reports it.

#include "engine/Math/Rect.h"

namespace Engine::UI {

class TouchScreenKeyboard {
public:
    static bool visible() { return _visible; }
    static Rect area() { return _visible ? _area : Rect(); }
    static void SetState(bool visible, Rect area = {}) {
        _visible = visible;
        _area = area;
    }

private:
    static inline bool _visible = false;
    static inline Rect _area;
};

}  // namespace Engine::UI
