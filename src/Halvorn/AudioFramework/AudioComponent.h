#pragma once

#include <cstdint>
#include <optional>

#include "Halvorn/AudioFramework/AudioData.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Behaviour.h"

namespace Halvorn::AudioFramework {

/// The part of a pooled audio object that knows which sound it plays; it sits next to the
/// object's AudioSource. Each start takes a new sound id (1, 2, 3, ... over the run, never reused).
class AudioComponent : public Engine::Clonable<AudioComponent, Engine::Behaviour> {
public:
    /// Sound id of the current playback, -1 when idle.
    int32_t Id = -1;
    /// The entry being played, empty when idle.
    std::optional<AudioData> audioData;
    /// The source's volume as read back right after the start set it.
    float baseVolume = 0.0f;

    /// The AudioSource next to this component (nullptr if someone removed it).
    Engine::AudioSource* audioSource() const { return GetComponent<Engine::AudioSource>(); }

    /// Plays the clip once at volume Volume x volumeFactor; returns the new id.
    int32_t InitOneShot(const AudioData& data, float pitch, float volumeFactor);
    /// Plays the clip looped until stopped; returns the new id.
    int32_t InitLoop(const AudioData& data, float pitch, float volumeFactor);
    /// Back to idle: the source stops and forgets its clip.
    void Clear();

private:
    int32_t Start(const AudioData& data, float pitch, float volumeFactor, bool loop);
};

}  // namespace Halvorn::AudioFramework
