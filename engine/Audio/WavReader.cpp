/*
 * Decodes WAV data into an AudioClip of float samples. ReadFile loads the whole file into memory
 * and hands it to Parse, which walks the chunks to find the format and the data, checks that they
 * agree, and converts the samples. Problems found on the way go through Fail, which reports the
 * reason and supplies the null result. The overloads without a warning argument pass null, which
 * sends the message to the log.
 */
#include "engine/Audio/WavReader.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/Core/Debug.h"

namespace Engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian; building them byte by byte gives the same value on any host and
// needs no alignment of p.
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    // Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Compares exactly four bytes, so the caller must have checked that p has that many left.
bool TagIs(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

/// The warning goes to the log, or to the caller when it asked to log it itself (a file read on
/// another thread, whose warnings are logged in order once all are read).
AudioClipPtr Fail(const std::string& name, const std::string& reason, std::string* warning) {
    std::string line = "[Audio] Cannot read WAV \"" + name + "\": " + reason;
    if (warning != nullptr)
        *warning = std::move(line);
    else
        Debug::LogWarning(line);
    // Returning null from here lets callers report and leave in a single return statement.
    return nullptr;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Expects size readable bytes at p, which the chunk walk has checked. On failure it fills reason
// and returns nullopt; whether the values are supported is decided later, in Parse.
std::optional<Format> ParseFormat(const std::uint8_t* p, std::uint32_t size, std::string& reason) {
    if (size < 16) {
        reason = "format chunk too small";
        return std::nullopt;
    }
    Format f;
    f.tag = ReadU16(p);
    f.channels = ReadU16(p + 2);
    // The cap keeps a huge unsigned rate from turning negative in the int, so it is rejected as
    // too high and reported as a large number.
    f.frequency = static_cast<int>(std::min<std::uint32_t>(ReadU32(p + 4), 0x7fffffffu));
    f.blockAlign = ReadU16(p + 12);
    f.bits = ReadU16(p + 14);
    if (f.tag == kFormatExtensible) {
        // The real format is the first two bytes of the sub-format GUID at offset 24.
        if (size < 26) {
            reason = "extensible format chunk too small";
            return std::nullopt;
        }
        f.tag = ReadU16(p + 24);
    }
    return f;
}

}  // namespace

AudioClipPtr WavReader::Parse(std::span<const std::uint8_t> bytes, const std::string& name) {
    return Parse(bytes, name, nullptr);
}

AudioClipPtr WavReader::Parse(std::span<const std::uint8_t> bytes, const std::string& name,
                              std::string* warning) {
    // The size field in the RIFF header is not consulted; the bounds below rest on the length of
    // the span alone.
    if (bytes.size() > kMaxFileBytes)
        return Fail(name, "file larger than " + std::to_string(kMaxFileBytes) + " bytes", warning);
    if (bytes.size() < 12 || !TagIs(bytes.data(), "RIFF") || !TagIs(bytes.data() + 8, "WAVE")) {
        return Fail(name, "not a RIFF/WAVE file", warning);
    }

    std::optional<Format> format;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    // Walk the chunks; each is an 8-byte header and a body padded to an even size.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + pos;
        std::uint32_t size = ReadU32(header + 4);
        std::size_t bodyStart = pos + 8;
        // The loop condition guarantees that bodyStart is within the span, so this subtraction
        // cannot wrap. Comparing with the bytes left also avoids adding an untested size to an
        // offset.
        if (size > bytes.size() - bodyStart)
            return Fail(name, "chunk runs past the end of the file", warning);
        if (TagIs(header, "fmt ")) {
            std::string reason;
            format = ParseFormat(bytes.data() + bodyStart, size, reason);
            if (!format) return Fail(name, reason, warning);
        } else if (TagIs(header, "data")) {
            // Only the location is kept, since the samples can't be interpreted until the format
            // is known. If the data chunk comes first, the walk goes on to look for the format.
            data = bytes.data() + bodyStart;
            dataSize = size;
            if (format) break;  // Everything needed is known.
        }
        // A 5-byte body moves the position by 6. If the final pad byte is absent, pos ends one
        // past the span and the loop simply stops.
        pos = bodyStart + size + (size & 1u);
    }

    if (!format) return Fail(name, "no format chunk", warning);
    if (data == nullptr) return Fail(name, "no data chunk", warning);
    if (format->channels < 1 || format->channels > AudioClip::kMaxChannels) {
        return Fail(name, "unsupported channel count " + std::to_string(format->channels), warning);
    }
    if (format->frequency < AudioClip::kMinFrequency || format->frequency > AudioClip::kMaxFrequency) {
        return Fail(name, "unsupported sample rate " + std::to_string(format->frequency), warning);
    }
    // Tag and bit depth must match as a pair, so 32-bit integer PCM is refused rather than read as
    // float.
    bool pcm16 = format->tag == kFormatPcm && format->bits == 16;
    bool float32 = format->tag == kFormatFloat && format->bits == 32;
    if (!pcm16 && !float32) {
        return Fail(name,
                    "unsupported sample format (tag " + std::to_string(format->tag) + ", " +
                        std::to_string(format->bits) + " bits); only PCM 16-bit and float 32-bit",
                    warning);
    }
    const int bytesPerSample = format->bits / 8;
    const int frameBytes = bytesPerSample * format->channels;
    // The conversion below assumes tightly packed samples: 16-bit stereo must declare 2 x 2 = 4
    // bytes per frame.
    if (format->blockAlign != frameBytes) return Fail(name, "block size does not match the format", warning);
    if (dataSize == 0) return Fail(name, "no samples", warning);

    // A trailing partial frame is dropped rather than read past.
    const std::size_t frames = dataSize / static_cast<std::size_t>(frameBytes);
    // For 16-bit stereo, 10 data bytes hold 2 whole frames, so count is 4 and the last 2 bytes are
    // ignored.
    const std::size_t count = frames * static_cast<std::size_t>(format->channels);
    std::vector<float> samples(count);
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
    if (pcm16) {
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = static_cast<float>(static_cast<std::int16_t>(ReadU16(data + i * 2))) / 32768.0f;
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t bitsValue = ReadU32(data + i * 4);
            // Copies the bit pattern unchanged; a numeric cast would turn the integer's value into
            // a float instead. Samples are not range-checked here.
            std::memcpy(&samples[i], &bitsValue, sizeof bitsValue);
        }
    }
    // The clip may still be refused at this point, so the result is tested before it is returned.
    AudioClipPtr clip = AudioClip::Adopt(name, format->channels, format->frequency, std::move(samples));
    if (!clip) return Fail(name, "samples rejected", warning);
    return clip;
}

AudioClipPtr WavReader::ReadFile(const std::string& path, const std::string& name) {
    return ReadFile(path, name, nullptr);
}

AudioClipPtr WavReader::ReadFile(const std::string& path, const std::string& name, std::string* warning) {
    // Opening at the end makes tellg return the file's size; the seek back to 0 must therefore
    // come before the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(name, "cannot open " + path, warning);
    std::streamoff size = in.tellg();
    if (size < 0) return Fail(name, "cannot read " + path, warning);
    // Checked before the buffer is allocated, so an oversized file costs no memory. Parse repeats
    // the test for callers that bring their own bytes.
    if (static_cast<std::uint64_t>(size) > kMaxFileBytes) {
        return Fail(name, "file larger than " + std::to_string(kMaxFileBytes) + " bytes", warning);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return Fail(name, "cannot read " + path, warning);
    // Parse only views the buffer and writes the samples to a vector of its own, so bytes can be
    // freed on return.
    return Parse(bytes, name, warning);
}

}  // namespace Engine
