#pragma once
// Owns the mixer and its output for the run. The app runner makes one at start-up (a device
// output in a desktop run, the null sink with --headless or when no device opens) and the frame
// loop calls Update once per frame with the real frame time; sources and the listener play
// through the active system.

#include <memory>
#include <vector>

#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioOutput.h"

namespace Engine {

enum class AudioOutputKind {
    /// The default sound device; falls back to the null sink (with a log line) when none opens.
    Device,
    /// No device at all: tests, headless runs.
    Null,
};

struct AudioSystemSettings {
    AudioOutputKind output = AudioOutputKind::Device;
    int sampleRate = AudioMixer::kDefaultSampleRate;
    /// Device buffer size in frames.
    int deviceBufferFrames = 512;
    /// Queue depth beyond one device buffer, seconds.
    double deviceLatencySeconds = 0.05;
};

class AudioSystem {
public:
    explicit AudioSystem(const AudioSystemSettings& settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The system sources play through: the most recently made one, null once it is gone.
    static AudioSystem* active();

    AudioMixer& mixer() { return _mixer; }
    const AudioMixer& mixer() const { return _mixer; }
    AudioOutput& output() { return *_output; }
    /// True when a real sound device is open.
    bool hasDevice() const { return _output->isDevice(); }

    /// Renders the frames the output asks for and hands them over; unscaledDeltaTime is the real
    /// time of the frame in seconds (the null sink's clock; a device keeps its own).
    void Update(double unscaledDeltaTime);

private:
    static constexpr int kChunkFrames = 1024;

    std::unique_ptr<AudioOutput> _output;
    AudioMixer _mixer;
    std::vector<float> _scratch;
};

}  // namespace Engine
