#pragma once
// Sets its root canvas's scale factor from the screen size. ScaleWithScreenSize fits the
// reference resolution: MatchWidthOrHeight blends width (0) and height (1) matching on a
// logarithmic scale, Expand keeps the whole reference area on screen, Shrink fills the screen
// with it. ConstantPixelSize uses scaleFactor as given.

#include "engine/Math/Vector2.h"
#include "engine/UI/UIBehaviour.h"

namespace Engine::UI {

class CanvasScaler : public Clonable<CanvasScaler, UIBehaviour> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;
    /// Used by ConstantPixelSize.
    float scaleFactor = 1.0f;

    /// The factor for a screen of the given size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    /// Applies the factor to the canvas on this object.
    void Handle();
    /// Applies the factor to canvas, the root canvas on this object (it calls this every frame).
    void ApplyTo(Canvas& canvas);

private:
    // The last factor and what it was computed from: a frame rarely changes any of it.
    struct Memo {
        float width = -1.0f, height = -1.0f;
        ScaleMode mode{};
        Vector2 reference;
        ScreenMatchMode match{};
        float matchWidthOrHeight = 0.0f, scaleFactor = 0.0f, result = 1.0f;
    };
    Memo _memo;
};

}  // namespace Engine::UI
