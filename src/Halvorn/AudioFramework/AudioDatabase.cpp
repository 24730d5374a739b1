/*
 * Turns a JSON resource into a list of loaded clips with their playing rules, plus an index from
 * clip name to list position. Load fetches the resource and hands it to FromJson, which checks the
 * entries, decodes the clips in parallel, reads the numbers and finally builds the index.
 * GetAudioData answers from that index, so it sees a changed list only after CacheLookUp has run
 * again.
 */
#include "Halvorn/AudioFramework/AudioDatabase.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <type_traits>

#include "engine/Audio/WavReader.h"
#include "engine/Core/Debug.h"
#include "engine/Core/JobSystem.h"
#include "engine/Core/Resources.h"

namespace Halvorn::AudioFramework {

namespace {

// Leaves field untouched when the key is absent or not a number, so the caller's initial value
// acts as the default. Only the second case logs a warning.
template <class T>
void ReadNumber(const nlohmann::json& entry, const char* key, T& field, const std::string& clip) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    if (!it->is_number()) {
        Engine::Debug::LogWarning("AudioDatabase: '" + std::string(key) + "' of '" + clip +
                                  "' is not a number; using the default");
        return;
    }
    if constexpr (std::is_integral_v<T>) {
        // Read through double so that a huge number cannot wrap around.
        double value = it->get<double>();
        double lo = static_cast<double>(std::numeric_limits<T>::min());
        double hi = static_cast<double>(std::numeric_limits<T>::max());
        // Clamping comes before the cast because converting an out-of-range double to an integer
        // is undefined. For int32_t, 1e12 becomes 2147483647, and 3.7 is cut to 3.
        field = static_cast<T>(std::clamp(value, lo, hi));
    } else {
        field = it->get<T>();
    }
}

}  // namespace

std::shared_ptr<AudioDatabase> AudioDatabase::Load(std::string_view resourcePath) {
    std::optional<nlohmann::json> json = Engine::Resources::Load(resourcePath);
    if (!json || !json->is_object()) {
        Engine::Debug::LogError("AudioDatabase: the resource '" + std::string(resourcePath) +
                                "' is missing or damaged; no sound will play");
        // A null result differs from the empty database FromJson returns for a non-object: the
        // manager tests for null before every lookup.
        return nullptr;
    }
    return FromJson(*json, std::string(resourcePath) + ".json");
}

std::shared_ptr<AudioDatabase> AudioDatabase::FromJson(const nlohmann::json& json, std::string_view source) {
    auto database = std::make_shared<AudioDatabase>();
    if (!json.is_object()) {
        Engine::Debug::LogError("AudioDatabase: the database is not a JSON object");
        return database;
    }
    ReadNumber(json, "InitialAudioPoolSize", database->InitialAudioPoolSize, "the database");
    // Each pooled source is an object made at start-up.
    int32_t asked = database->InitialAudioPoolSize;
    // Bounds the number of objects made at start-up: 1000 becomes 256 and -5 becomes 0, each with
    // a warning, while 20 passes unchanged.
    database->InitialAudioPoolSize = std::clamp(asked, 0, MaxAudioPoolSize);
    if (database->InitialAudioPoolSize != asked) {
        Engine::Debug::LogWarning("AudioDatabase: InitialAudioPoolSize " + std::to_string(asked) + " in " +
                                  std::string(source) + " is outside 0.." + std::to_string(MaxAudioPoolSize) +
                                  "; using " + std::to_string(database->InitialAudioPoolSize));
    }
    auto list = json.find("audioList");
    if (list != json.end() && !list->is_array()) {
        Engine::Debug::LogWarning("AudioDatabase: 'audioList' is not a list; the database is empty");
    } else if (list != json.end()) {
        // The files are found here, read and decoded side by side on the job system (a few MB of
        // samples at start-up), then taken in the list's order with their warnings.
        struct Entry {
            // Points into the caller's JSON, which has to stay alive and unchanged until the
            // numbers are read in the last loop.
            const nlohmann::json* json;
            std::string name;
            std::string file;
            Engine::AudioClipPtr clip;
            std::string warning;
        };
        std::vector<Entry> entries;
        for (const nlohmann::json& entry : *list) {
            auto clip = entry.is_object() ? entry.find("Clip") : entry.end();
            // The order of these tests matters: the string is read only once the entry is known to
            // be an object holding a string "Clip".
            if (!entry.is_object() || clip == entry.end() || !clip->is_string() ||
                clip->get<std::string>().empty()) {
                Engine::Debug::LogWarning("AudioDatabase: an entry without a clip name is left out");
                continue;
            }
            std::string name = clip->get<std::string>();
            std::string file = Engine::AudioClip::FindFile("Audio/" + name);
            if (file.empty()) continue;  // the search said why
            entries.push_back({&entry, std::move(name), std::move(file), nullptr, {}});
        }
        // Each job writes only the clip and warning of its own element, and the vector does not
        // grow meanwhile, so no lock is needed. Warnings are stored rather than logged here, which
        // keeps their order independent of which job ends first.
        Engine::JobSystem::Get().ForEach(static_cast<int>(entries.size()), [&entries](int i, int) {
            Entry& e = entries[static_cast<size_t>(i)];
            // The stem drops folder and extension: "Audio/Collect1.wav" gives "Collect1".
            e.clip = Engine::WavReader::ReadFile(e.file, std::filesystem::path(e.file).stem().string(),
                                                 &e.warning);
        });
        for (Entry& e : entries) {
            if (!e.clip) {
                Engine::Debug::LogWarning(e.warning);
                continue;
            }
            AudioData data;
            // The clip is moved out of the entry, but e.name stays in place for the warnings of
            // the reads below.
            data.Clip = std::move(e.clip);
            ReadNumber(*e.json, "Volume", data.Volume, e.name);
            ReadNumber(*e.json, "TimeBetween", data.TimeBetween, e.name);
            ReadNumber(*e.json, "MaxCount", data.MaxCount, e.name);
            database->audioList.push_back(std::move(data));
        }
    }
    database->CacheLookUp();
    return database;
}

// Rebuilds from scratch and stores positions, not pointers, so growth of audioList cannot leave
// dangling entries. Reordering or removing entries does make the positions stale until this runs
// again.
void AudioDatabase::CacheLookUp() {
    _lookUpDict.clear();
    for (size_t i = 0; i < audioList.size(); ++i) {
        const std::string& name = audioList[i].name();
        if (name.empty()) continue;
        // emplace keeps an existing key, which is what makes the first of two equal names win. The
        // later entry stays in audioList but cannot be reached by name.
        if (!_lookUpDict.emplace(name, i).second) {
            Engine::Debug::LogError("AudioDatabase: the clip '" + name +
                                    "' is listed twice; the first entry is used");
        }
    }
}

// The pointer refers to an element of audioList and is valid only until that list is changed or
// the database is released.
const AudioData* AudioDatabase::GetAudioData(std::string_view audioClipName) const {
    auto it = _lookUpDict.find(std::string(audioClipName));
    return it != _lookUpDict.end() ? &audioList[it->second] : nullptr;
}

}  // namespace Halvorn::AudioFramework
