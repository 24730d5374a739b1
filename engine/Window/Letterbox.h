#pragma once
// Fitting the portrait game screen into a window of any shape: the largest rectangle of the
// game's aspect that fits, centred, with bars on the remaining sides.

#include "engine/Math/Vector2.h"
#include "engine/Rendering/RenderBackend.h"

namespace Engine {

struct Letterbox {
    /// The game screen inside a drawable of the given pixel size, for an aspect of aspectWidth:aspectHeight.
    static FrameTarget Fit(int drawableWidth, int drawableHeight, int aspectWidth, int aspectHeight);
    /// A drawable-pixel position (origin top-left, as windows report) as game-screen pixels
    /// (origin bottom-left); points in the bars land outside [0, width) x [0, height).
    static Vector2 ToScreen(const FrameTarget& target, float drawableX, float drawableY);
    /// Window size (points) of the game's aspect that fits inside maxWidth x maxHeight, no larger
    /// than the reference size.
    static void WindowSizeFor(int maxWidth, int maxHeight, int aspectWidth, int aspectHeight, int& width,
                              int& height);
};

}  // namespace Engine
