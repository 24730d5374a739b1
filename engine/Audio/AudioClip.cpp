/*
 * Builds immutable clips from samples in memory and finds and loads WAV files by resource path.
 * Create copies its float input and hands it to Adopt, which checks the shape and then cleans the
 * samples in place; CreateFromInt16 runs the same check but scales its own data. Load chains
 * FindFile and LoadFile, and LoadFile leaves the decoding to WavReader. Rejected input yields a
 * null pointer, or an empty string from FindFile.
 */
#include "engine/Audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>

#include "engine/Audio/WavReader.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"

namespace Engine {

namespace {

// The channel test comes first because the later tests divide by channels. A count of 0 passes, so
// a clip with no frames is legal and players must handle it.
bool CheckShape(const std::string& name, int channels, int frequency, std::size_t count) {
    if (channels < 1 || channels > AudioClip::kMaxChannels) {
        Debug::LogWarning("[Audio] Clip \"" + name + "\": unsupported channel count " +
                          std::to_string(channels));
        return false;
    }
    if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency) {
        Debug::LogWarning("[Audio] Clip \"" + name + "\": unsupported sample rate " +
                          std::to_string(frequency));
        return false;
    }
    if (count % static_cast<std::size_t>(channels) != 0) {
        Debug::LogWarning("[Audio] Clip \"" + name + "\": sample count is not a whole number of frames");
        return false;
    }
    // The constructor narrows the frame count to int and relies on this limit.
    if (count / static_cast<std::size_t>(channels) > static_cast<std::size_t>(0x7fffffff)) {
        Debug::LogWarning("[Audio] Clip \"" + name + "\": too many samples");
        return false;
    }
    return true;
}

float CleanSample(float v) {
    // NaN would poison the whole mix; treat it as silence.
    if (std::isnan(v)) return 0.0f;
    // Infinities become full scale here, -1 or 1.
    return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

// Members initialise in declaration order, and _frames is declared before _data, so data.size() is
// read before the vector is moved away. Declaring _data first would leave every clip with 0
// frames.
AudioClip::AudioClip(Checked, std::string name, int channels, int frequency, std::vector<float> data)
    : _name(std::move(name)),
      _channels(channels),
      _frequency(frequency),
      _frames(static_cast<int>(data.size() / static_cast<std::size_t>(channels))),
      _data(std::move(data)) {}

AudioClipPtr AudioClip::Create(std::string name, int channels, int frequency,
                               std::span<const float> interleaved) {
    return Adopt(std::move(name), channels, frequency,
                 std::vector<float>(interleaved.begin(), interleaved.end()));
}

AudioClipPtr AudioClip::Adopt(std::string name, int channels, int frequency, std::vector<float> interleaved) {
    if (!CheckShape(name, channels, frequency, interleaved.size())) return nullptr;
    std::transform(interleaved.begin(), interleaved.end(), interleaved.begin(), CleanSample);
    return std::make_shared<const AudioClip>(Checked{}, std::move(name), channels, frequency,
                                             std::move(interleaved));
}

AudioClipPtr AudioClip::CreateFromInt16(std::string name, int channels, int frequency,
                                        std::span<const int16_t> interleaved) {
    if (!CheckShape(name, channels, frequency, interleaved.size())) return nullptr;
    std::vector<float> data(interleaved.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so these samples need
    // no CleanSample pass.
    std::transform(interleaved.begin(), interleaved.end(), data.begin(),
                   [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return std::make_shared<const AudioClip>(Checked{}, std::move(name), channels, frequency,
                                             std::move(data));
}

AudioClipPtr AudioClip::Load(std::string_view resourcePath) {
    const std::string file = FindFile(resourcePath);
    if (file.empty()) return nullptr;
    return LoadFile(file);
}

std::string AudioClip::FindFile(std::string_view resourcePath) {
    namespace fs = std::filesystem;
    const std::string relative(resourcePath);
    // Clip paths come from data (the audio database), so they must stay inside the content roots.
    if (!Resources::IsSafeRelativePath(relative)) {
        Debug::LogWarning("[Audio] Invalid clip path \"" + relative + "\"");
        return {};
    }
    for (const fs::path& root : Resources::roots()) {
        fs::path file = root / (relative + ".wav");
        // With an error code, a root that cannot be queried counts as not having the file instead
        // of throwing, and the search moves on.
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file.string();
    }
    Debug::LogWarning("[Audio] Clip not found: \"" + relative + "\"");
    return {};
}

AudioClipPtr AudioClip::LoadFile(const std::string& filePath) {
    return WavReader::ReadFile(filePath, std::filesystem::path(filePath).stem().string());
}

float AudioClip::Sample(int frame, int channel) const {
    assert(frame >= 0 && frame < _frames && channel >= 0 && channel < _channels);
    // Frame 3, channel 1 of a stereo clip is at 3 * 2 + 1 = 7. Widening before the multiplication
    // keeps long clips from overflowing int.
    return _data[static_cast<std::size_t>(frame) * static_cast<std::size_t>(_channels) +
                 static_cast<std::size_t>(channel)];
}

}  // namespace Engine
