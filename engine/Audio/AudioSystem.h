#pragma once
// Owns the mixer and its output for the run. The app runner makes one at start-up (a device
// output in a desktop run, the silent sink with --headless, the null sink when no device opens)
// and attaches it to the frame loop; each frame, after LateUpdate, it takes the listener's pose
// and every source's settings and position, then renders the frame's audio. Sources and the listener play
// through the active system; without one, they are silent and report nothing playing.
//
// Update (mixer and output only) does not need the object model, so the mixer can be driven on
// its own in tests and benchmarks.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/AudioOutput.h"
#include "engine/Core/Subscription.h"

namespace Engine {

enum class AudioOutputKind {
    /// The default sound device; falls back to the null sink (with a log line) when none opens.
    Device,
    /// No device at all, the samples kept for whoever reads them (tests).
    Null,
    /// No device and no one listening (headless runs): voices play, loop and end on the frame
    /// clock as with Null, but no samples are mixed.
    Silent,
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
    /// Unique per system made in this run, so voice ids of a system that has gone are not
    /// mistaken for those of its successor.
    std::uint64_t serial() const { return _serial; }

    /// Runs Tick each frame in the LateUpdate phase (after the camera rig) until the system goes.
    void AttachToFrameLoop();
    /// One audio frame: listener and sources into the mixer, then Update.
    void Tick(double unscaledDeltaTime);
    /// Renders the frames the output asks for and hands them over; unscaledDeltaTime is the real
    /// time of the frame in seconds (the null sink's clock; a device keeps its own).
    void Update(double unscaledDeltaTime);

    /// Order of the frame system within LateUpdate.
    static constexpr int kFrameOrder = 1000;

private:
    static constexpr int kChunkFrames = 1024;

    std::unique_ptr<AudioOutput> _output;
    AudioMixer _mixer;
    std::vector<float> _scratch;
    std::uint64_t _serial;
    Subscription _frameSystem;
};

}  // namespace Engine
