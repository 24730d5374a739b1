/*
 * Holds the parts of configuration resolution that do not depend on the configuration type: the
 * per-class cache, the version rules, the JSON parse and the error messages. The templates in the
 * header drive them: GetItemOrDefault looks in the cache, and on a miss GetConfig compares
 * versions and reads JSON text through ParseObject. The version validation only logs; it never
 * changes which configuration wins.
 */
#include "Game/Core/Config/JsonRemoteConfig.h"

#include "Game/Core/Config/ConfigVersionParsed.h"
#include "Game/Utils/InvariantNumber.h"
#include "engine/Core/Debug.h"
#include "engine/Serialization/JsonText.h"

namespace Game::Core::Config {

namespace {

std::string Bold(std::string_view name) {
    return "<b>" + std::string(name) + "</b>";
}

}  // namespace

JsonRemoteConfig::Cache& JsonRemoteConfig::Resolved() {
    // Built on the first call, so the cache is ready even if a configuration is asked for while
    // other static objects are still being initialised.
    static Cache cache;
    return cache;
}

void JsonRemoteConfig::ClearCache() {
    Resolved().clear();
}

bool JsonRemoteConfig::IsBlank(std::string_view text) {
    return Utils::InvariantNumber::Trim(text).empty();
}

bool JsonRemoteConfig::IsValidVersionFormat(std::string_view text) {
    return !IsBlank(text) && !ConfigVersionParsed::FromString(text).IsInvalid();
}

bool JsonRemoteConfig::IsMinVersionHigherThanRemote(std::string_view a, std::string_view b) {
    ConfigVersionParsed first = ConfigVersionParsed::FromString(a);
    ConfigVersionParsed second = ConfigVersionParsed::FromString(b);
    if (first.IsInvalid()) return false;
    if (second.IsInvalid()) return true;
    return first > second;
}

void JsonRemoteConfig::ValidateConfigVersions(const JsonRemoteConfig* config, std::string_view name) {
    if (!config) return;
    const std::string minVersion = config->MinVersion();
    if (IsBlank(config->Version) && IsBlank(minVersion)) {
        Engine::Debug::LogError(
            "[RemoteConfigs] WARNING: " + Bold(name) +
            " has neither Version nor MinVersion set! This may cause unexpected behavior. "
            "Please set either Version or MinVersion property.");
        return;
    }
    // The two versions are checked separately, so one configuration can log both errors. A blank
    // one is skipped, since having just one of them is enough.
    if (!IsBlank(config->Version) && !IsValidVersionFormat(config->Version)) {
        Engine::Debug::LogError("[RemoteConfigs] ERROR: " + Bold(name) + ".Version has invalid format: '" +
                                config->Version + "'. Expected format: X.X.X.X (e.g., 4.1.2.3)");
    }
    if (!IsBlank(minVersion) && !IsValidVersionFormat(minVersion)) {
        Engine::Debug::LogError("[RemoteConfigs] ERROR: " + Bold(name) + ".MinVersion has invalid format: '" +
                                minVersion + "'. Expected format: X.X.X.X (e.g., 4.1.2.3)");
    }
}

std::optional<nlohmann::ordered_json> JsonRemoteConfig::ParseObject(std::string_view text,
                                                                    std::string& error) {
    std::optional<nlohmann::ordered_json> parsed = Engine::JsonText::ParseOrdered(text, &error);
    if (!parsed) return std::nullopt;
    nlohmann::ordered_json& json = *parsed;
    if (!json.is_object()) {
        error = "expected a JSON object, found " + std::string(json.type_name());
        return std::nullopt;
    }
    // Remote items may carry their configuration as an object instead of as JSON text.
    for (auto it = json.begin(); it != json.end(); ++it) {
        // The Json field is a string, so a nested object is replaced by its compact text: a member
        // {"a": 1} becomes the string {"a":1}, which GetConfig can later parse like any other.
        // Only top-level members are looked at, and text is left alone.
        if (it.key() == "Json" && (it->is_object() || it->is_array())) *it = it->dump();
    }
    return parsed;
}

void JsonRemoteConfig::LogUnreadableRemoteJson(std::string_view name, const std::string& error,
                                               bool keptBuiltIn) {
    Engine::Debug::LogError("[RemoteConfigs] " + Bold(name) + " remote JSON could not be read; keeping " +
                            (keptBuiltIn ? "the built-in configuration" : "the remote item's own fields") +
                            ". " + error);
}

void JsonRemoteConfig::LogUnreadableRemoteItem(std::string_view name, const std::string& error) {
    Engine::Debug::LogError("[RemoteConfigs] " + Bold(name) + " remote item could not be read; ignored. " +
                            error);
}

}  // namespace Game::Core::Config
