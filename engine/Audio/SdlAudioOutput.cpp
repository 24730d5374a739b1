/*
 * Feeds rendered samples to a sound device through SDL's queue. Open starts the subsystem and the
 * device and fixes a target queue depth; from then on FramesToRender reports the shortfall against
 * that depth, and Submit queues the samples that fill it. The device stays paused until the first
 * successful Submit.
 */
#include "engine/Audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/Audio/AudioMixer.h"
#include "engine/Core/Debug.h"

namespace Engine {

namespace {
constexpr int kBytesPerFrame = AudioMixer::kChannels * static_cast<int>(sizeof(float));
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(const SdlAudioOutputSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("[Audio] No audio subsystem, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = settings.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 8192));
    want.callback = nullptr;  // Queue mode: SDL_QueueAudio feeds the device.
    SDL_AudioSpec have{};
    // No format changes allowed: SDL converts to whatever the hardware takes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Debug::LogWarning(std::string("[Audio] No audio device, playing silently: ") + SDL_GetError());
        // Balances the successful init above, as no object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // With 512 device frames, 0.05 s at 48000 Hz adds 2400, for a target of 2912 frames.
    int target = static_cast<int>(have.samples) + static_cast<int>(settings.latencySeconds * want.freq);
    return std::make_unique<SdlAudioOutput>(Opened{}, device, want.freq, target);
}

SdlAudioOutput::SdlAudioOutput(Opened, std::uint32_t device, int sampleRate, int targetFrames)
    : _device(device), _sampleRate(sampleRate), _targetFrames(targetFrames) {}

SdlAudioOutput::~SdlAudioOutput() {
    // The device must be closed before its subsystem is released.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioOutput::FramesToRender(double /*unscaledDeltaTime*/) {
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(_device) / kBytesPerFrame);
    // A queue already deeper than the target gives a negative shortfall, which becomes 0.
    return std::max(0, _targetFrames - queued);
}

void SdlAudioOutput::Submit(std::span<const float> interleaved) {
    if (interleaved.empty()) return;
    if (SDL_QueueAudio(_device, interleaved.data(), static_cast<Uint32>(interleaved.size_bytes())) != 0) {
        // A lasting failure would come back every frame, so only the first one is logged.
        if (!_warned) Debug::LogWarning(std::string("[Audio] Queueing samples failed: ") + SDL_GetError());
        _warned = true;
        return;
    }
    // SDL opens devices paused; unpausing once samples are queued keeps playback from starting on
    // an empty queue.
    if (!_started) {
        SDL_PauseAudioDevice(_device, 0);
        _started = true;
    }
}

}  // namespace Engine
