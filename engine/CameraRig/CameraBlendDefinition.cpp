/*
 * Turns a blend's style and time into a length in seconds and a weight curve.
 * CameraBlendInfo::weight feeds Evaluate the elapsed fraction, and CameraBrain starts no blend
 * when the duration is 0.
 */
#include "engine/CameraRig/CameraBlendDefinition.h"

#include "engine/Math/Mathf.h"

namespace Engine {

float CameraBlendDefinition::duration() const {
    if (style == CameraBlendStyle::Cut) return 0.0f;
    return time > 0.0f ? time : 0.0f;
}

float CameraBlendDefinition::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    switch (style) {
        case CameraBlendStyle::Cut:
            return 1.0f;
        case CameraBlendStyle::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case CameraBlendStyle::EaseIn:  // flat start, straight finish
            return t * t * (2.0f - t);
        case CameraBlendStyle::EaseOut:  // straight start, flat finish
            // The slope 1 + 2t - 3t² is 1 at t = 0 and 0 at t = 1; halfway the weight is already
            // 0.625.
            return t * (1.0f + t - t * t);
        case CameraBlendStyle::HardIn:
            return t * t * t;
        case CameraBlendStyle::HardOut: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case CameraBlendStyle::Linear:
            return t;
        case CameraBlendStyle::Custom:
            // A curve without keys falls back to a linear blend.
            if (customCurve.length() == 0) return t;
            return Mathf::Clamp01(customCurve.Evaluate(t));
    }
    return t;
}

}  // namespace Engine
