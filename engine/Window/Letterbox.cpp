/*
 * Computes the centred game rectangle inside a drawable and converts positions into it. ToScreen
 * relies on the viewport offsets that Fit stores, and WindowSizeFor reuses Fit to choose a window
 * size.
 */
#include "engine/Window/Letterbox.h"

namespace Engine {

// Sizes are raised to at least 1, so a 0x0 drawable causes no division by zero. For 1000x800 at
// 9:16, 1.25 exceeds 0.5625, so the height stays 800, the width becomes 450 and viewportX is 275.
FrameTarget Letterbox::Fit(int drawableWidth, int drawableHeight, int aspectWidth, int aspectHeight) {
    FrameTarget t;
    t.drawableWidth = Mathf::Max(drawableWidth, 1);
    t.drawableHeight = Mathf::Max(drawableHeight, 1);
    float aspect =
        static_cast<float>(Mathf::Max(aspectWidth, 1)) / static_cast<float>(Mathf::Max(aspectHeight, 1));
    float drawableAspect = static_cast<float>(t.drawableWidth) / static_cast<float>(t.drawableHeight);
    if (drawableAspect > aspect) {
        // Wider than the game: bars left and right.
        t.height = t.drawableHeight;
        t.width = Mathf::Max(1, Mathf::RoundToInt(static_cast<float>(t.height) * aspect));
    } else {
        t.width = t.drawableWidth;
        t.height = Mathf::Max(1, Mathf::RoundToInt(static_cast<float>(t.width) / aspect));
    }
    t.viewportX = (t.drawableWidth - t.width) / 2;
    t.viewportY = (t.drawableHeight - t.height) / 2;
    return t;
}

Vector2 Letterbox::ToScreen(const FrameTarget& t, float x, float y) {
    // Flipped first, because viewportY is measured from the bottom; with the target of 1000x800 at
    // 9:16, point (275, 800) becomes (0, 0).
    float flippedY = static_cast<float>(t.drawableHeight) - y;
    return {x - static_cast<float>(t.viewportX), flippedY - static_cast<float>(t.viewportY)};
}

void Letterbox::WindowSizeFor(int maxWidth, int maxHeight, int aspectWidth, int aspectHeight, int& width,
                              int& height) {
    // The aspect numbers also cap the size, so they must be a full reference size: 1080x1920
    // within 1920x900 gives 506x900, but 9x16 would never exceed 9x16.
    FrameTarget t = Fit(Mathf::Min(maxWidth, aspectWidth), Mathf::Min(maxHeight, aspectHeight), aspectWidth,
                        aspectHeight);
    width = t.width;
    height = t.height;
}

}  // namespace Engine
