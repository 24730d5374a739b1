#pragma once

#include <cstdint>
#include <string>

#include "engine/Audio/AudioClip.h"

namespace Halvorn::AudioFramework {

/// One entry of the audio database: a clip and its playing rules. Callers name it by its clip's name.
struct AudioData {
    Engine::AudioClipPtr Clip;
    /// Multiplied by the manager's sound (or music) volume.
    float Volume = 1.0f;
    /// Seconds of real time: a new start is refused unless more than this has passed since the last.
    float TimeBetween = 0.0f;
    /// A new start is refused while this many instances play; 0 or less means no limit.
    int32_t MaxCount = 10;

    /// The clip's name, empty without a clip.
    const std::string& name() const {
        static const std::string none;
        return Clip ? Clip->name() : none;
    }
};

}  // namespace Halvorn::AudioFramework
