#pragma once
// The game's clips: one recipe per clip name of the audio database.

#include <string>
#include <vector>

#include "Synth.h"

namespace AudioGen {

struct ClipRecipe {
    const char* name;
    /// Looping clips are rendered seamless and left without edge fades.
    bool loop;
    Sound (*make)(Rng& rng);
};

const std::vector<ClipRecipe>& AllClips();

}  // namespace AudioGen
