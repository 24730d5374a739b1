/*
 * Builds WAV files in memory and hands them to WavReader::Parse, so that one field can be wrong
 * while the rest stays valid. MakeWav turns a WavSpec into bytes, and a test changes only the
 * fields it is about. A good file must give a clip with samples scaled to the range -1 to 1; a bad
 * one must give null and a warning, which the fixture's log captures. The last tests go through
 * files on disk and through AudioClip's own factories.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/WavReader.h"
#include "engine/Core/Debug.h"

using namespace Engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as WAV requires, whatever the byte order of the host. Bits above the
// lowest 16 are dropped.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
// Copies exactly four characters without the terminator, so a shorter tag must be padded by the
// caller, as in "fmt ".
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// The defaults describe 16-bit mono PCM but hold no sample data, so a test that wants a readable
// file has to fill in data. Format tag 1 is PCM and 3 is IEEE float.
struct WavSpec {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    // Added to the block size alone, which makes the header contradict its own channel count and
    // sample width.
    int blockAlignDelta = 0;
    bool extensible = false;
    /// Raw sample bytes of the data chunk.
    Bytes data;
    /// Overrides the data chunk's declared size when non-zero.
    std::uint32_t declaredDataSize = 0;
    /// Chunk inserted between fmt and data (tag + body).
    Bytes extraChunk;
    // Swaps the two main chunks; extraChunk stays between them either way.
    bool dataBeforeFormat = false;
};

Bytes MakeWav(const WavSpec& s) {
    Bytes fmt;
    PutTag(fmt, "fmt ");
    // The extensible form adds a 2-byte size field and 22 bytes of extension to the basic 16.
    Put32(fmt, s.extensible ? 40 : 16);
    // 0xFFFE says that the real format is given in the extension, where the original tag opens the
    // sub-format.
    Put16(fmt, s.extensible ? 0xFFFE : s.formatTag);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    // Bytes per second: 44100 x 1 x 16 / 8 = 88200 with the defaults.
    Put32(fmt, s.rate * s.channels * s.bits / 8);
    Put16(fmt, static_cast<std::uint32_t>(s.channels * s.bits / 8 + s.blockAlignDelta));
    Put16(fmt, s.bits);
    if (s.extensible) {
        Put16(fmt, 22);      // Extension size.
        Put16(fmt, s.bits);  // Valid bits.
        Put32(fmt, 3);       // Channel mask.
        Put16(fmt, s.formatTag);
        for (int i = 0; i < 14; ++i) fmt.push_back(0);  // Rest of the sub-format GUID.
    }
    Bytes data;
    PutTag(data, "data");
    // Zero stands for "use the real size", so a spec cannot declare an empty chunk while holding
    // data.
    Put32(data, s.declaredDataSize != 0 ? s.declaredDataSize : static_cast<std::uint32_t>(s.data.size()));
    data.insert(data.end(), s.data.begin(), s.data.end());

    Bytes body;
    PutTag(body, "WAVE");
    const Bytes& first = s.dataBeforeFormat ? data : fmt;
    const Bytes& second = s.dataBeforeFormat ? fmt : data;
    body.insert(body.end(), first.begin(), first.end());
    // Chunks are joined as they are, with no pad byte added, so an extra chunk of odd size must
    // bring its own.
    body.insert(body.end(), s.extraChunk.begin(), s.extraChunk.end());
    body.insert(body.end(), second.begin(), second.end());
    Bytes out;
    PutTag(out, "RIFF");
    // The RIFF size counts what follows it: the WAVE tag and all the chunks, but not these first
    // eight bytes.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes Pcm16(std::initializer_list<int> values) {
    Bytes b;
    // Going through int16 gives the two's complement pattern: -100 is written as 0xFF9C.
    for (int v : values) Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    return b;
}

Bytes Float32(std::initializer_list<float> values) {
    Bytes b;
    for (float v : values) {
        std::uint32_t bits;
        // Copies the bit pattern instead of converting the value, so a NaN also reaches the file.
        std::memcpy(&bits, &v, 4);
        Put32(b, bits);
    }
    return b;
}

// Keeps expected warnings off the console and turns it on again for later tests. Each test gets
// its own fixture object, and with it a log of its own.
class WavReaderTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetConsoleEnabled(false); }
    void TearDown() override { Debug::SetConsoleEnabled(true); }
    LogCapture log;
};

}  // namespace

TEST_F(WavReaderTest, ReadsPcm16MonoAndStereo) {
    WavSpec mono;
    // The reader divides by 32768: 16384 becomes 0.5 and -32768 becomes exactly -1, while 32767
    // ends just under 1.
    mono.data = Pcm16({0, 16384, -32768, 32767});
    AudioClipPtr clip = WavReader::Parse(MakeWav(mono), "Mono");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Mono");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 44100.0f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(2, 0), -1.0f);

    WavSpec stereo;
    stereo.channels = 2;
    stereo.rate = 48000;
    stereo.data = Pcm16({100, -100, 8192, -8192, 1, 2});
    clip = WavReader::Parse(MakeWav(stereo), "Stereo");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    // samples() counts frames, not single values: six values in two channels make three.
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.25f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), -0.25f);
    // A good file must not cause even a warning.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(WavReaderTest, ReadsFloatExtensibleAndToleratesLayoutVariants) {
    WavSpec f;
    f.formatTag = 3;
    f.bits = 32;
    f.data = Float32({0.25f, -0.75f, 2.0f, std::nanf("")});
    AudioClipPtr clip = WavReader::Parse(MakeWav(f), "Float");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), -0.75f);
    EXPECT_FLOAT_EQ(clip->Sample(2, 0), 1.0f);  // Out of range: clamped.
    EXPECT_FLOAT_EQ(clip->Sample(3, 0), 0.0f);  // NaN: silence.

    WavSpec ext;
    ext.extensible = true;
    ext.data = Pcm16({1000, 2000});
    ASSERT_NE(WavReader::Parse(MakeWav(ext), "Extensible"), nullptr);

    // Data before the format chunk, an odd-sized chunk (padded) in between, and a trailing
    // partial frame, which is dropped.
    WavSpec odd;
    odd.dataBeforeFormat = true;
    PutTag(odd.extraChunk, "LIST");
    // The chunk declares 3 bytes but takes up 4 because of the pad byte. A reader that skipped
    // only 3 would look for the next tag one byte too early.
    Put32(odd.extraChunk, 3);
    odd.extraChunk.insert(odd.extraChunk.end(), {1, 2, 3, 0});
    odd.channels = 2;
    // Three 16-bit values in stereo are one and a half frames, so one frame remains.
    odd.data = Pcm16({1, 2, 3});
    clip = WavReader::Parse(MakeWav(odd), "Odd");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 1);
}

TEST_F(WavReaderTest, RejectsDamagedOrUnsupportedFilesWithAWarning) {
    struct Case {
        const char* what;
        std::function<Bytes()> make;
    };
    // Wraps an edit of a readable file, with eight data bytes, as a function that builds it later.
    // The edit is captured by value because the parameter is gone by the time that function is
    // called.
    auto variant = [](std::function<void(WavSpec&)> edit) {
        return [edit] {
            WavSpec s;
            s.data = Pcm16({1, 2, 3, 4});
            edit(s);
            return MakeWav(s);
        };
    };
    // Each entry should fail for the one reason it names. Two lean on the defaults of the base
    // spec: "float 16-bit" changes only the tag and keeps 16 bits, and the declared size of 9 is
    // one more than the eight bytes present.
    const std::vector<Case> cases = {
        {"empty", [] { return Bytes{}; }},
        {"not RIFF", [] { return Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}; }},
        {"not WAVE",
         [] {
             Bytes b = MakeWav({});
             // Byte 8 is the first letter of the WAVE tag, after the RIFF tag and the 4-byte size.
             b[8] = 'A';
             return b;
         }},
        {"no format chunk",
         [] {
             Bytes b;
             PutTag(b, "RIFF");
             // The size is correct, 4 for WAVE, 8 for the chunk header and 4 of data, so only the
             // missing format chunk is at fault.
             Put32(b, 16);
             PutTag(b, "WAVE");
             PutTag(b, "data");
             Put32(b, 4);
             Put32(b, 0);
             return b;
         }},
        {"no data chunk",
         [] {
             Bytes b = MakeWav({});
             b.resize(12 + 8 + 16);  // Header and format chunk only.
             return b;
         }},
        {"format chunk too small",
         [] {
             Bytes b;
             PutTag(b, "RIFF");
             Put32(b, 12);
             PutTag(b, "WAVE");
             PutTag(b, "fmt ");
             Put32(b, 2);
             Put16(b, 1);
             return b;
         }},
        {"zero channels", variant([](WavSpec& s) { s.channels = 0; })},
        {"six channels", variant([](WavSpec& s) { s.channels = 6; })},
        {"rate too low", variant([](WavSpec& s) { s.rate = 1000; })},
        {"rate absurd", variant([](WavSpec& s) { s.rate = 0xFFFFFFFFu; })},
        {"8-bit", variant([](WavSpec& s) { s.bits = 8; })},
        {"24-bit", variant([](WavSpec& s) { s.bits = 24; })},
        {"compressed", variant([](WavSpec& s) { s.formatTag = 2; })},
        {"float 16-bit", variant([](WavSpec& s) { s.formatTag = 3; })},
        {"block size mismatch", variant([](WavSpec& s) { s.blockAlignDelta = 2; })},
        {"huge data size", variant([](WavSpec& s) { s.declaredDataSize = 0xFFFFFFF0u; })},
        {"data size one past the end", variant([](WavSpec& s) { s.declaredDataSize = 9; })},
        {"no samples", variant([](WavSpec& s) { s.data.clear(); })},
        {"truncated header",
         [] {
             Bytes b = MakeWav({});
             // Cuts right after the format chunk's header, 12 + 8 bytes in, so none of its body is
             // left.
             b.resize(20);
             return b;
         }},
    };
    for (const Case& c : cases) {
        // Cleared each time, so that the warning found below belongs to this case and not to an
        // earlier one.
        log.Clear();
        EXPECT_EQ(WavReader::Parse(c.make(), "Bad"), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(LogType::Warning, "Cannot read WAV \"Bad\"")) << c.what;
    }
}

TEST_F(WavReaderTest, EveryTruncationOfAGoodFileIsSafe) {
    WavSpec s;
    s.channels = 2;
    s.data = Pcm16({1, 2, 3, 4, 5, 6, 7, 8});
    const Bytes good = MakeWav(s);
    // The whole file is 60 bytes and each shorter length is tried. At 59 bytes only the last
    // sample is damaged, yet the data chunk is shorter than it declares, so the file is refused
    // and not cut down to whole frames.
    for (std::size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(WavReader::Parse(cut, "Cut"), nullptr) << n;
    }
    // Shows that the cuts caused the failures above and not the file itself.
    EXPECT_NE(WavReader::Parse(good, "Whole"), nullptr);
}

TEST_F(WavReaderTest, FilesRefuseOversizeMissingAndEscapingPaths) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("plane_game_wav_" + std::to_string(::getpid()));
    fs::create_directories(dir);

    // A sparse file above the limit is refused before anything is read.
    const fs::path huge = dir / "Huge.wav";
    { std::ofstream(huge, std::ios::binary) << "RIFF"; }
    // The stream is already closed by its own block, so growing the file is not undone by a late
    // write. The size is one byte over the limit, the smallest that must be refused.
    fs::resize_file(huge, WavReader::kMaxFileBytes + 1);
    EXPECT_EQ(AudioClip::LoadFile(huge.string()), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "larger than"));

    WavSpec s;
    s.data = Pcm16({5, 6});
    const fs::path good = dir / "Good.wav";
    {
        Bytes b = MakeWav(s);
        // The unnamed stream is closed at the end of this statement, so all the bytes are on disk
        // before the clip is loaded.
        std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    }
    AudioClipPtr clip = AudioClip::LoadFile(good.string());
    ASSERT_NE(clip, nullptr);
    // The clip takes its name from the file, without directory or extension.
    EXPECT_EQ(clip->name(), "Good");

    log.Clear();
    EXPECT_EQ(AudioClip::LoadFile((dir / "Missing.wav").string()), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Missing"));
    EXPECT_EQ(AudioClip::Load("Audio/NoSuchClip"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Clip not found: \"Audio/NoSuchClip\""));
    // A parent step, at the start or further in, and a leading slash are refused as invalid, with
    // another message than a well-formed path that finds no clip.
    for (const char* bad : {"", "../Audio/Select1", "Audio/../../etc/passwd", "/etc/passwd"}) {
        log.Clear();
        EXPECT_EQ(AudioClip::Load(bad), nullptr) << bad;
        EXPECT_TRUE(log.Contains(LogType::Warning, "Invalid clip path")) << bad;
    }
    fs::remove_all(dir);
}

TEST_F(WavReaderTest, ClipFactoriesCheckTheirShape) {
    const std::vector<float> three(3, 0.1f);
    // Three values cannot be shared out evenly between two channels. The next two calls fail on
    // the channel count and on the sample rate.
    EXPECT_EQ(AudioClip::Create("Odd", 2, 44100, three), nullptr);
    EXPECT_EQ(AudioClip::Create("Surround", 6, 44100, std::vector<float>(6)), nullptr);
    EXPECT_EQ(AudioClip::Create("Slow", 1, 100, three), nullptr);
    const std::vector<std::int16_t> pcm = {-16384, 16384};
    AudioClipPtr clip = AudioClip::CreateFromInt16("Pcm", 2, 48000, pcm);
    ASSERT_NE(clip, nullptr);
    // Two values in two channels make one frame, with -16384 / 32768 = -0.5 in the first channel.
    EXPECT_EQ(clip->samples(), 1);
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), -0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), 0.5f);
}
