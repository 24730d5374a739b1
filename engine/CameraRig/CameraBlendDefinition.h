#pragma once
// How the brain moves from one virtual camera to the next: a style (the shape of the move) and a
// time in seconds. Cut, or a time of 0, switches at once. Custom follows customCurve, read over
// [0, 1] and clamped to [0, 1].

#include "engine/Math/AnimationCurve.h"

namespace Engine {

enum class CameraBlendStyle : int {
    Cut = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    HardIn = 4,
    HardOut = 5,
    Linear = 6,
    Custom = 7,
};

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    /// Seconds; negative values count as 0.
    float time = 2.0f;
    /// Used by Custom only.
    AnimationCurve customCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    CameraBlendDefinition() = default;
    CameraBlendDefinition(CameraBlendStyle s, float seconds) : style(s), time(seconds) {}

    /// Seconds the blend lasts: 0 for Cut and for non-positive times.
    float duration() const;
    /// Weight of the new camera at t in [0, 1] of the blend (clamped), 0 at the start, 1 at the end.
    float Evaluate(float t) const;
};

}  // namespace Engine
