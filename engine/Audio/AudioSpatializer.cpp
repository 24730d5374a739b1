/*
 * Turns a voice's place relative to the listener into gains, using functions that keep no state:
 * Pan yields the value that PanGains splits between the ears, and DistanceGain works independently
 * of both.
 */
#include "engine/Audio/AudioSpatializer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float AudioSpatializer::DistanceGain(float distance, float minDistance, float maxDistance,
                                     AudioRolloffMode mode) {
    float minD = std::max(minDistance, 0.01f);
    float maxD = std::max(maxDistance, minD);
    if (!(distance > minD)) return 1.0f;  // Also catches NaN.
    switch (mode) {
        case AudioRolloffMode::Linear:
            // A collapsed range returns silence here, so the division below never has a zero
            // width; a range of 1 to 11 at distance 6 gives 0.5.
            if (distance >= maxD || maxD <= minD) return 0.0f;
            return 1.0f - (distance - minD) / (maxD - minD);
        case AudioRolloffMode::Logarithmic:
        default:
            return minD / std::min(distance, maxD);
    }
}

float AudioSpatializer::Pan(const AudioListenerPose& listener, Vector3 position) {
    Vector3 local = Quaternion::Inverse(listener.rotation) * (position - listener.position);
    float length = local.magnitude();
    if (!(length > 1e-4f)) return 0.0f;
    return std::clamp(local.x / length, -1.0f, 1.0f);
}

void AudioSpatializer::PanGains(float pan, float& left, float& right) {
    constexpr float kQuarterPi = 0.78539816339744831f;
    constexpr float kSqrt2 = 1.41421356237309505f;
    // Pan 1 becomes 0.85, an angle of about 83 degrees: left is about 0.17 and right is capped at
    // 1.
    float angle = (std::clamp(pan, -1.0f, 1.0f) * kPanSpread + 1.0f) * kQuarterPi;
    left = std::min(1.0f, kSqrt2 * std::cos(angle));
    right = std::min(1.0f, kSqrt2 * std::sin(angle));
}

}  // namespace Engine
