#pragma once
// AudioDatabase: every clip the game plays, by name, with its rules; loaded once at start-up from
// the resource "AudioDatabase" (content/AudioDatabase.json). Each entry names its clip, which is
// read from "Audio/<name>" in the content roots:
//
//   {"InitialAudioPoolSize": 20,
//    "audioList": [{"Clip": "Collect1", "Volume": 0.8, "TimeBetween": 0.03, "MaxCount": 5}, ...]}
//
// Damaged input never stops the game: a field of the wrong kind keeps its default (with a warning),
// an entry whose clip cannot be read is left out (the clip loader says why), and a second entry
// for a clip name already listed is ignored with an error, the first one winning.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Halvorn/AudioFramework/AudioData.h"

namespace Halvorn::AudioFramework {

class AudioDatabase {
public:
    /// Audio sources the manager makes at initialisation (read values are kept to
    /// 0..MaxAudioPoolSize).
    int32_t InitialAudioPoolSize = 20;
    static constexpr int32_t MaxAudioPoolSize = 256;
    /// Entries in their listed order.
    std::vector<AudioData> audioList;

    /// Reads the database from the resources; nothing (with an error) when it is missing or is
    /// not a JSON object.
    static std::shared_ptr<AudioDatabase> Load(std::string_view resourcePath = "AudioDatabase");
    /// Builds a database from its JSON form, loading each clip from "Audio/<Clip>"; source names
    /// the file in warnings.
    static std::shared_ptr<AudioDatabase> FromJson(const nlohmann::json& json,
                                                   std::string_view source = "the audio database");

    /// Builds the name lookup from audioList (after changing the list by hand).
    void CacheLookUp();
    /// The entry of a clip name, or nullptr.
    const AudioData* GetAudioData(std::string_view audioClipName) const;

private:
    std::unordered_map<std::string, size_t> _lookUpDict;
};

}  // namespace Halvorn::AudioFramework
