#pragma once
// A sound in memory: interleaved float samples in [-1, 1], mono or stereo, at the rate it was
// recorded with. Clips are immutable once made and shared (std::shared_ptr<const AudioClip>) by
// every source and voice that plays them, so a clip lives as long as anything still plays it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
public:
    /// Channel counts and rates a clip may have; anything else is refused when made or loaded.
    static constexpr int kMaxChannels = 2;
    static constexpr int kMinFrequency = 8000;
    static constexpr int kMaxFrequency = 192000;

    /// Copies interleaved float samples (frames x channels); values outside [-1, 1] are clamped.
    /// Returns null (and logs) on a bad channel count or rate, or when the sample count is not a
    /// whole number of frames.
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels, int frequency,
                                                   std::span<const float> interleaved);
    /// The same, taking the samples over instead of copying them (a decoded file).
    static std::shared_ptr<const AudioClip> Adopt(std::string name, int channels, int frequency,
                                                  std::vector<float> interleaved);
    /// The same from signed 16-bit samples (full scale 32768).
    static std::shared_ptr<const AudioClip> CreateFromInt16(std::string name, int channels, int frequency,
                                                            std::span<const int16_t> interleaved);

    /// Loads "<root>/<resourcePath>.wav" from the first of the content roots that has it (those of
    /// Resources: the built-in content folder, then the generated one, so "Audio/Collect1" finds
    /// generated/Audio/Collect1.wav). The clip is named after the file. Unsafe paths, missing and
    /// damaged files log a warning and return null.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
    /// The file Load would read for resourcePath ("" after the warning Load would log, for an
    /// unsafe path or a missing file).
    static std::string FindFile(std::string_view resourcePath);
    /// Loads one WAV file by its full path; the clip is named after the file's stem.
    static std::shared_ptr<const AudioClip> LoadFile(const std::string& filePath);

    const std::string& name() const { return _name; }
    /// Frames (samples per channel).
    int samples() const { return _frames; }
    int channels() const { return _channels; }
    /// Sample rate in Hz.
    int frequency() const { return _frequency; }
    /// Duration in seconds at pitch 1.
    float length() const { return static_cast<float>(_frames) / static_cast<float>(_frequency); }
    /// Interleaved samples, samples() * channels() of them.
    std::span<const float> data() const { return _data; }
    /// The sample of one channel at one frame (no bounds check beyond an assert).
    float Sample(int frame, int channel) const;

    /// Only the factories above can make the tag, so every clip has passed their checks.
    class Checked {
        friend class AudioClip;
        Checked() = default;
    };
    AudioClip(Checked, std::string name, int channels, int frequency, std::vector<float> data);

private:
    std::string _name;
    int _channels = 1;
    int _frequency = 44100;
    int _frames = 0;
    std::vector<float> _data;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
