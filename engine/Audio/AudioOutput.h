#pragma once
// Where mixed samples go. The output also sets the pace: each frame it says how many frames the
// mixer should render, so the mixer's playback clock is the output's clock.

#include <span>

namespace Engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Frames per second the output expects (interleaved stereo float).
    virtual int sampleRate() const = 0;
    /// True for a real sound device.
    virtual bool isDevice() const = 0;
    /// Frames to render now, given the real (unscaled) time since the last call in seconds.
    virtual int FramesToRender(double unscaledDeltaTime) = 0;
    /// Takes rendered frames (interleaved stereo, values in [-1, 1]).
    virtual void Submit(std::span<const float> interleaved) = 0;
    /// False when nobody hears or reads the samples: the mixer then only moves its voices on and
    /// the output is told how many frames went by.
    virtual bool wantsSamples() const { return true; }
    /// Frames that went by unrendered (only called when wantsSamples() is false).
    virtual void Skip(int frames) { (void)frames; }
};

}  // namespace Engine
