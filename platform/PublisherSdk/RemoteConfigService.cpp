/*
 * Holds two maps of JSON texts, keyed by name, which the getters return as copies. The loaders
 * share one path: the folder lookup picks the delivered file or the built-in content, either is
 * read into a string, and LoadText parses it and fills both maps. Each load discards what was held
 * before, including items set directly, so direct setting has to come after loading. A text that
 * cannot be read or parsed leaves both maps empty.
 */
#include "platform/PublisherSdk/RemoteConfigService.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "engine/Serialization/JsonText.h"

namespace Platform::PublisherSdk {

namespace {

using Json = nlohmann::ordered_json;

// Copies one section of the file into items; false (logged) when it is not an object.
bool ReadSection(const Json& root, const char* name, std::map<std::string, std::string, std::less<>>& items,
                 std::string_view source) {
    auto section = root.find(name);
    // An absent or null section counts as valid and empty, so a file may carry just one of the
    // two.
    if (section == root.end() || section->is_null()) return true;
    if (!section->is_object()) {
        Engine::Debug::LogWarning("[RemoteConfig] \"" + std::string(name) + "\" in " + std::string(source) +
                                  " is not an object; ignored");
        return false;
    }
    // A string value is taken as it is, while anything else is serialised: {"useGems": true}
    // becomes the text {"useGems":true}.
    for (auto it = section->begin(); it != section->end(); ++it)
        items[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return true;
}

}  // namespace

RemoteConfigService& RemoteConfigService::Instance() {
    static RemoteConfigService instance;
    return instance;
}

std::optional<std::string> RemoteConfigService::GetRemoteItemJson(std::string_view configClassName) const {
    auto it = _remoteItems.find(configClassName);
    if (it == _remoteItems.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> RemoteConfigService::GetABRecordJson(std::string_view recordClassName) const {
    auto it = _abRecords.find(recordClassName);
    if (it == _abRecords.end()) return std::nullopt;
    return it->second;
}

bool RemoteConfigService::LoadFromDataFolder(const std::filesystem::path& dataFolder) {
    std::filesystem::path file = dataFolder / FileName;
    std::error_code ec;
    // The error_code overload does not throw; a failed check or a directory of that name counts as
    // no file.
    if (!std::filesystem::is_regular_file(file, ec)) {
        // No campaign delivered to this install: the one the game ships with stands in for it.
        std::optional<std::string> text;
        if (Engine::Resources::Exists(BuiltInCampaignPath))
            text = Engine::Resources::LoadText(BuiltInCampaignPath, ".json");
        if (text) {
            Engine::Debug::Log("[RemoteConfig] no " + std::string(FileName) +
                               " in the data folder; using the built-in campaign");
            return LoadText(*text, std::string(BuiltInCampaignPath) + ".json");
        }
        // With no source at all the old items still go, so a repeated load cannot leave stale ones
        // behind.
        _remoteItems.clear();
        _abRecords.clear();
        return false;
    }
    return LoadFile(file);
}

bool RemoteConfigService::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Debug::LogWarning("[RemoteConfig] cannot read " + file.string() + "; no remote items");
        _remoteItems.clear();
        _abRecords.clear();
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadText(text, file.string());
}

bool RemoteConfigService::LoadText(std::string_view text, std::string_view source) {
    // Cleared before parsing, so a rejected text cannot leave the previous campaign in force.
    _remoteItems.clear();
    _abRecords.clear();
    // Outside input: bounded nesting, linear in its keys, item order kept in the texts handed on.
    std::string error;
    std::optional<Json> root = Engine::JsonText::ParseOrdered(text, &error);
    if (!root || !root->is_object()) {
        Engine::Debug::LogWarning("[RemoteConfig] " + std::string(source) + " is not a JSON object" +
                                  (root ? std::string() : " (" + error + ")") + "; no remote items");
        return false;
    }
    // Both sections are read before the results are combined: a malformed remoteItems makes the
    // load return false, but abRecords is still filled.
    bool itemsOk = ReadSection(*root, "remoteItems", _remoteItems, source);
    bool recordsOk = ReadSection(*root, "abRecords", _abRecords, source);
    return itemsOk && recordsOk;
}

void RemoteConfigService::SetRemoteItem(std::string_view configClassName, std::string jsonText) {
    _remoteItems[std::string(configClassName)] = std::move(jsonText);
}

void RemoteConfigService::SetABRecord(std::string_view recordClassName, std::string jsonText) {
    _abRecords[std::string(recordClassName)] = std::move(jsonText);
}

void RemoteConfigService::Clear() {
    _remoteItems.clear();
    _abRecords.clear();
    // Loading leaves this pointer alone; Clear also lets go of the provider, which is not owned.
    _segmentation = nullptr;
}

std::map<std::string, std::string> RemoteConfigService::SegmentationParameters() const {
    return _segmentation ? _segmentation->GetParameters() : std::map<std::string, std::string>{};
}

}  // namespace Platform::PublisherSdk
