#pragma once
// The game screen: the portrait area the game draws into, in pixels. In a window it is the
// letterboxed viewport (the window keeps the 1080x1920 aspect and pads the rest); headless it is
// the reference size. Cameras, the 2D layer and pointer positions all use these pixels with the
// origin at the bottom-left.

#include "engine/Math/Rect.h"

namespace Engine {

class Screen {
public:
    /// The layout the game is designed for.
    static constexpr int referenceWidth = 1080;
    static constexpr int referenceHeight = 1920;

    static int width() { return _width; }
    static int height() { return _height; }
    /// Dots per inch of the display, 0 when unknown.
    static float dpi() { return _dpi; }
    /// The part of the screen clear of notches and rounded corners: the whole screen unless a
    /// platform (or a test) set one.
    static Rect safeArea() {
        return _hasSafeArea ? _safeArea
                            : Rect{0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)};
    }
    /// Sets the safe area in pixels (origin bottom-left); ClearSafeArea goes back to the whole screen.
    static void SetSafeArea(Rect area) {
        _safeArea = area;
        _hasSafeArea = true;
    }
    static void ClearSafeArea() { _hasSafeArea = false; }

    /// Set by the window when the game screen changes size; sizes below 1 become 1.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { _dpi = dpi; }

    /// Seconds of inactivity before the display may dim and sleep; NeverSleep keeps it awake,
    /// SystemSetting leaves it to the device. The window applies it as it changes.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout() { return _sleepTimeout; }
    static void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }
    /// Back to the reference size.
    static void Reset();

private:
    static inline int _width = referenceWidth;
    static inline int _height = referenceHeight;
    static inline float _dpi = 0.0f;
    static inline Rect _safeArea;
    static inline bool _hasSafeArea = false;
    static inline int _sleepTimeout = SystemSetting;
};

inline void Screen::SetSize(int width, int height) {
    _width = width < 1 ? 1 : width;
    _height = height < 1 ? 1 : height;
}

inline void Screen::Reset() {
    _width = referenceWidth;
    _height = referenceHeight;
    _dpi = 0.0f;
    _hasSafeArea = false;
    _sleepTimeout = SystemSetting;
}

}  // namespace Engine
