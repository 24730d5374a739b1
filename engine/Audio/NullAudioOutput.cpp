#include "engine/Audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio/AudioMixer.h"

namespace Engine {

int NullAudioOutput::FramesToRender(double unscaledDeltaTime) {
    // A bad or negative step renders nothing; a huge one is bounded to a minute.
    if (!(unscaledDeltaTime > 0.0)) return 0;
    _pending += std::min(unscaledDeltaTime, 60.0) * _sampleRate;
    double whole = std::floor(_pending);
    _pending -= whole;
    return static_cast<int>(whole);
}

void NullAudioOutput::Submit(std::span<const float> interleaved) {
    _framesSubmitted += static_cast<std::int64_t>(interleaved.size() / AudioMixer::kChannels);
    for (float s : interleaved) _peak = std::max(_peak, std::fabs(s));
}

}  // namespace Engine
