/*
 * Works out how many screen pixels one reference unit takes and hands that to the root canvas,
 * recomputing only when the screen or a setting differs from the remembered call.
 */
#include "engine/UI/CanvasScaler.h"

#include <cmath>

#include "engine/Rendering/Screen.h"
#include "engine/UI/Canvas.h"

namespace Engine::UI {

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // A zero or negative reference side counts as 1, which keeps the divisions below defined.
    const float refW = referenceResolution.x > 0.0f ? referenceResolution.x : 1.0f;
    const float refH = referenceResolution.y > 0.0f ? referenceResolution.y : 1.0f;
    const float sx = screenWidth / refW;
    const float sy = screenHeight / refH;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float t = Mathf::Clamp01(matchWidthOrHeight);
            // Blending exponents lets opposite ratios cancel: 2 and 0.5 at t = 0.5 give 2^0 = 1,
            // where a plain average gives 1.25.
            return std::pow(2.0f, Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), t));
        }
    }
}

void CanvasScaler::Handle() {
    if (Canvas* c = GetComponent<Canvas>()) ApplyTo(*c);
}

void CanvasScaler::ApplyTo(Canvas& canvas) {
    if (!canvas.isRootCanvas()) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const Memo now{w,           h,   uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight,
                   scaleFactor, 0.0f};
    if (now.width != _memo.width || now.height != _memo.height || now.mode != _memo.mode ||
        now.reference != _memo.reference || now.match != _memo.match ||
        now.matchWidthOrHeight != _memo.matchWidthOrHeight || now.scaleFactor != _memo.scaleFactor) {
        _memo = now;
        _memo.result = ComputeScaleFactor(w, h);
    }
    // Written even when the memo still holds, so a factor set elsewhere is replaced on the next
    // call.
    canvas.SetScaleFactor(_memo.result);
    canvas.referencePixelsPerUnit = referencePixelsPerUnit;
}

}  // namespace Engine::UI
