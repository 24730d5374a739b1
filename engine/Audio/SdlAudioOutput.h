#pragma once
// The sound-card output over an SDL2 audio device in queue mode. The main thread renders and
// queues; SDL's own thread drains the queue under SDL's lock, so no state of ours is shared with
// that thread and no game code ever runs on it. The queue is kept at a small target depth: each
// frame renders what the device has used since, which keeps the mix on the device's clock.

#include <cstdint>
#include <memory>

#include "engine/Audio/AudioOutput.h"

namespace Engine {

struct SdlAudioOutputSettings {
    int sampleRate = 48000;
    /// Frames per device buffer (SDL rounds to what the driver takes).
    int bufferFrames = 512;
    /// Extra queue depth beyond one device buffer, seconds; covers uneven frame times.
    double latencySeconds = 0.05;
};

class SdlAudioOutput final : public AudioOutput {
public:
    /// Initialises SDL's audio subsystem and opens the default device; null (with a log line)
    /// when either fails.
    static std::unique_ptr<SdlAudioOutput> Open(const SdlAudioOutputSettings& settings);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int sampleRate() const override { return _sampleRate; }
    bool isDevice() const override { return true; }
    int FramesToRender(double unscaledDeltaTime) override;
    void Submit(std::span<const float> interleaved) override;

private:
    struct Opened {
        explicit Opened() = default;
    };

public:
    SdlAudioOutput(Opened, std::uint32_t device, int sampleRate, int targetFrames);

private:
    std::uint32_t _device;
    int _sampleRate;
    int _targetFrames;
    bool _started = false;
    bool _warned = false;
};

}  // namespace Engine
