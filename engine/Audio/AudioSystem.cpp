/*
 * Chooses an output, builds the mixer at that output's rate and carries audio from one to the
 * other. Update asks the output how many frames are due, then either advances the voices without
 * mixing or renders and submits chunk by chunk. The newest system registers itself in a file-wide
 * pointer, which active() returns.
 */
#include "engine/Audio/AudioSystem.h"

#include <algorithm>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/NullAudioOutput.h"
#include "engine/Audio/SdlAudioOutput.h"
#include "engine/Core/Debug.h"

namespace Engine {

namespace {

AudioSystem* s_active = nullptr;
// Starts at 1, so a source's initial serial of 0 matches no system.
std::uint64_t s_nextSerial = 1;

std::unique_ptr<AudioOutput> MakeOutput(const AudioSystemSettings& settings) {
    if (settings.output == AudioOutputKind::Device) {
        SdlAudioOutputSettings device;
        device.sampleRate = settings.sampleRate;
        device.bufferFrames = settings.deviceBufferFrames;
        device.latencySeconds = settings.deviceLatencySeconds;
        if (auto output = SdlAudioOutput::Open(device)) {
            Debug::Log("[Audio] Sound device open at " + std::to_string(output->sampleRate()) + " Hz");
            return output;
        }
    }
    return std::make_unique<NullAudioOutput>(settings.sampleRate, settings.output != AudioOutputKind::Silent);
}

}  // namespace

// The mixer reads its rate from the opened output, so _output must stay declared before _mixer.
AudioSystem::AudioSystem(const AudioSystemSettings& settings)
    : _output(MakeOutput(settings)),
      _mixer(_output->sampleRate()),
      _scratch(static_cast<std::size_t>(kChunkFrames) * AudioMixer::kChannels),
      _serial(s_nextSerial++) {
    AudioListener::ResetStatics();
    s_active = this;
}

AudioSystem::~AudioSystem() {
    // A newer system may already have registered itself, and that registration must outlive this
    // object.
    if (s_active == this) s_active = nullptr;
}

AudioSystem* AudioSystem::active() {
    return s_active;
}

void AudioSystem::Update(double unscaledDeltaTime) {
    int remaining = _output->FramesToRender(unscaledDeltaTime);
    if (remaining > 0 && !_output->wantsSamples()) {
        _mixer.Advance(remaining);
        _output->Skip(remaining);
        return;
    }
    while (remaining > 0) {
        // The scratch buffer holds one chunk, so 2400 frames go out as 1024, 1024 and 352.
        int frames = std::min(remaining, kChunkFrames);
        std::span<float> chunk(_scratch.data(), static_cast<std::size_t>(frames) * AudioMixer::kChannels);
        _mixer.Render(chunk);
        _output->Submit(chunk);
        remaining -= frames;
    }
}

}  // namespace Engine
