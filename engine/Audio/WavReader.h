#pragma once
// Reads RIFF/WAVE files: PCM 16-bit or IEEE float 32-bit, mono or stereo, plain or extensible
// format chunk. Everything is bounds-checked against the bytes at hand; a damaged, truncated or
// oversized file logs one warning naming the file and the fault and yields null, never a crash.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Audio/AudioClip.h"

namespace Engine {

class WavReader {
public:
    /// Files above this size are refused before they are read (bounds memory on bad input).
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    /// Decodes a whole file held in memory; name is the clip's name and appears in log lines.
    static AudioClipPtr Parse(std::span<const std::uint8_t> bytes, const std::string& name);
    /// Reads a file from disk and decodes it; a missing file logs a warning and yields null.
    static AudioClipPtr ReadFile(const std::string& path, const std::string& name);
    /// The same, handing the warning to the caller instead of logging it (warning is left alone
    /// on success): nothing is logged, so files can be read on several threads at once.
    static AudioClipPtr Parse(std::span<const std::uint8_t> bytes, const std::string& name,
                              std::string* warning);
    static AudioClipPtr ReadFile(const std::string& path, const std::string& name, std::string* warning);
};

}  // namespace Engine
