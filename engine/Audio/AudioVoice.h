#pragma once
// The value types the mixer speaks: a generation-counted voice id (stale ids are harmless), the
// per-voice settings a source pushes, and the listener's pose.

#include <cstdint>

#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"

namespace Engine {

/// Names one voice of one mixer. The default id is invalid; an id whose voice has ended or been
/// stopped stays invalid for good (its slot's generation has moved on).
struct AudioVoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool valid() const { return generation != 0; }
    bool operator==(const AudioVoiceId&) const = default;
};

/// How a fully spatial voice fades with distance beyond minDistance.
enum class AudioRolloffMode {
    /// gain = minDistance / distance, held at its maxDistance value further out.
    Logarithmic,
    /// Falls in a straight line from 1 at minDistance to 0 at maxDistance.
    Linear,
};

struct AudioVoiceSettings {
    /// 0..1, multiplied by the listener volume.
    float volume = 1.0f;
    /// Playback rate factor: 2 plays an octave up in half the time; 0 holds the voice still.
    float pitch = 1.0f;
    bool loop = false;
    /// 0 = flat (both ears, no distance), 1 = fully positional; in between mixes the two.
    float spatialBlend = 0.0f;
    /// World units; within minDistance a positional voice is at full volume.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    /// World position of the voice (used when spatialBlend > 0).
    Vector3 position;
    /// Keeps playing while the listener is paused (interface sounds over a paused game).
    bool ignoreListenerPause = false;
};

/// Where the ears are: position in world units, rotation whose right axis is the right ear.
struct AudioListenerPose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

}  // namespace Engine
