#pragma once
// Writes a sound as a 16-bit PCM WAV file.

#include <string>

#include "Synth.h"

namespace AudioGen {

/// False (and a message on stderr) when the file cannot be written.
bool WriteWav(const std::string& path, const Sound& sound, int sampleRate);

}  // namespace AudioGen
