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
    /// Applies the factor to the canvas on this object (the canvas calls it every frame).
    void Handle();
};

}  // namespace Engine::UI
