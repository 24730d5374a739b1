#pragma once
// NoiseProfile: the shape of a camera shake, shared by the noise components that use it. Each of
// the six channels (position along the camera's x, y, z in metres; rotation about its x, y, z in
// degrees) is a sum of smooth noise waves; a channel never leaves plus or minus the sum of its
// amplitudes.

#include <array>
#include <memory>
#include <vector>

namespace Engine {

struct NoiseWave {
    /// Metres or degrees.
    float amplitude = 0.0f;
    /// Cycles per second.
    float frequency = 1.0f;
};

struct NoiseProfile {
    /// Index 0..2: position x, y, z; 3..5: rotation about x (pitch), y (yaw), z (roll).
    std::array<std::vector<NoiseWave>, 6> channels;

    /// The largest value a channel can reach at gains of 1.
    float MaxAmplitude(int channel) const;

    /// A light hand-held sway.
    static std::shared_ptr<const NoiseProfile> Handheld();
    /// A strong, quick six-way shake (rocket boosts, impacts).
    static std::shared_ptr<const NoiseProfile> Shake6D();
};

}  // namespace Engine
