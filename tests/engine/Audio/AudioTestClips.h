#pragma once
// Clips and helpers shared by the audio tests.

#include <cmath>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioMixer.h"

namespace AudioTest {

/// A mono clip holding one value (DC) for seconds at rate: its level in the mix is easy to read.
inline Engine::AudioClipPtr ConstantClip(float value, double seconds, int rate = 48000) {
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * rate)), value);
    return Engine::AudioClip::Create("Constant", 1, rate, samples);
}

/// A mono sine clip.
inline Engine::AudioClipPtr SineClip(double frequency, double seconds, int rate, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * frequency * i / rate));
    }
    return Engine::AudioClip::Create("Sine", 1, rate, samples);
}

/// Renders frames of stereo output and returns them.
inline std::vector<float> RenderFrames(Engine::AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Render(out);
    return out;
}

}  // namespace AudioTest
