#pragma once
// The output for headless runs, tests and machines without a sound card: it asks for exactly as
// many frames as the elapsed time covers (keeping the fraction for later) and drops them, so
// voices play, loop and end on the frame loop's clock as they would through a device. A sink made
// without listening (headless runs: no one reads the samples) is not even mixed for.

#include <cstdint>

#include "engine/Audio/AudioOutput.h"

namespace Engine {

class NullAudioOutput final : public AudioOutput {
public:
    explicit NullAudioOutput(int sampleRate, bool listening = true)
        : _sampleRate(sampleRate), _listening(listening) {}

    int sampleRate() const override { return _sampleRate; }
    bool isDevice() const override { return false; }
    int FramesToRender(double unscaledDeltaTime) override;
    void Submit(std::span<const float> interleaved) override;
    bool wantsSamples() const override { return _listening; }
    void Skip(int frames) override { _framesSubmitted += frames; }

    /// Frames taken (or skipped) so far.
    std::int64_t framesSubmitted() const { return _framesSubmitted; }
    /// Largest absolute sample value taken so far (tests read it to hear whether anything played).
    float peak() const { return _peak; }
    void ResetPeak() { _peak = 0.0f; }

private:
    int _sampleRate;
    bool _listening;
    double _pending = 0.0;
    std::int64_t _framesSubmitted = 0;
    float _peak = 0.0f;
};

}  // namespace Engine
