/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the interleaved samples, then
 * writes it in one go. The Put helpers append in file order, so the sequence of calls is the file
 * layout.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace AudioGen {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    // Copies exactly four characters and no terminator, so tags must be that long; hence the space
    // in "fmt ".
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::string& path, const Sound& sound, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const std::uint32_t channels = static_cast<std::uint32_t>(sound.channels);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, channels);
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * channels * 2);
    PutU16(out, channels * 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float v : sound.samples) {
        // Clamping first keeps loud samples from wrapping round; full scale maps to 32767 and
        // -32767.
        long s = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
        PutU16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Writing to a stream that failed to open fails too, so this one test covers both cases.
    if (!file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
        std::fprintf(stderr, "audiogen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace AudioGen
