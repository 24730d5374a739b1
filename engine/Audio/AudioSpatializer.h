#pragma once
// The positional part of the mix: how loud a voice is at a distance and how it splits between
// the ears from where it lies relative to the listener's orientation.

#include "engine/Audio/AudioVoice.h"

namespace Engine {

class AudioSpatializer {
public:
    /// How far a source fully to one side leans: 1 would silence the far ear entirely.
    static constexpr float kPanSpread = 0.85f;

    /// Gain 0..1 at distance (world units) for the given range and curve. minDistance is taken as
    /// at least 0.01 and maxDistance as at least minDistance.
    static float DistanceGain(float distance, float minDistance, float maxDistance, AudioRolloffMode mode);
    /// -1 (left) .. +1 (right): the sideways share of the direction from the listener to position,
    /// seen in the listener's frame; 0 straight ahead, behind, above or at the listener.
    static float Pan(const AudioListenerPose& listener, Vector3 position);
    /// Constant-power split of a pan into left and right gains, each at most 1 (both 1 at the centre).
    static void PanGains(float pan, float& left, float& right);
};

}  // namespace Engine
