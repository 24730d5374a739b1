#pragma once

#include <cstdint>

#include "engine/Core/Ref.h"

namespace Halvorn::AudioFramework {

class AudioManager;

/// A handle on one playing sound, as the plane keeps its engine and rocket loops. Valid while its
/// manager exists and its id is not -1; on an invalid handle every operation does nothing. After
/// Stop or FadeOutAndDestroy the handle is invalid (id -1).
class AudioHandle {
public:
    AudioHandle() = default;
    AudioHandle(AudioManager* audioManager, int32_t soundId);

    bool IsValid() const;
    void SetPitch(float pitch);
    void FadeIn(float seconds);
    /// Fades out over seconds of game time, then releases the sound.
    void FadeOutAndDestroy(float seconds);
    /// Releases the sound at once.
    void Stop();

    int32_t soundId() const { return _soundId; }

private:
    AudioManager* Manager() const;

    Engine::Ref<AudioManager> _audioManager;
    int32_t _soundId = -1;
};

}  // namespace Halvorn::AudioFramework
