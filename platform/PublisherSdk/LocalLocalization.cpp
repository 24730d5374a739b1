/*
 * Looks up texts by key in per-language tables that are loaded on first use and then cached,
 * together with a note of the codes that failed to load. A lookup goes through the current
 * language, then English, then gives back the key. SetLanguage switches only after the new table
 * has loaded, so a failed switch leaves the current language in place.
 */
#include "platform/PublisherSdk/LocalLocalization.h"

#include <cctype>

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"

namespace Platform::PublisherSdk {

namespace {
/// Language codes are short letters with an optional region ("pt-BR"); nothing else reaches a path.
bool IsLanguageCode(std::string_view code) {
    if (code.empty() || code.size() > 12) return false;
    for (char c : code)
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}
}  // namespace

LocalLocalization::LocalLocalization() = default;

void LocalLocalization::Reset() {
    _language = DefaultLanguage;
    _tables.clear();
    _missing.clear();
}

// The pointer goes into a map node, so loading further languages leaves it valid; Reset does not.
const LocalLocalization::Table* LocalLocalization::TableFor(const std::string& code) const {
    if (auto it = _tables.find(code); it != _tables.end()) return &it->second;
    if (_missing.count(code) != 0) return nullptr;
    auto json = Engine::Resources::Load("Localization/" + code);
    if (!json || !json->is_object()) {
        if (json) Engine::Debug::LogWarning("[PublisherSdk] Localization/" + code + " is not a JSON object");
        // Remembered so that later lookups do not try the load again until Reset.
        _missing[code] = true;
        return nullptr;
    }
    Table table;
    // Values that are not strings are skipped, and their keys then fall back like missing ones.
    for (auto& [key, value] : json->items())
        if (value.is_string()) table[key] = value.get<std::string>();
    return &(_tables[code] = std::move(table));
}

std::string LocalLocalization::GetLocalizedText(std::string_view key) const {
    for (const std::string& code : {_language, std::string(DefaultLanguage)}) {
        if (const Table* table = TableFor(code))
            if (auto it = table->find(key); it != table->end()) return it->second;
    }
    return std::string(key);
}

bool LocalLocalization::SetLanguage(std::string_view languageCode) {
    // The text tables are named by lower-case codes; the game speaks in upper case.
    std::string code(languageCode);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The code is checked before TableFor builds a resource path from it: "pt-br" passes, "../en"
    // does not.
    if (!IsLanguageCode(code) || TableFor(code) == nullptr) {
        Engine::Debug::LogWarning("[PublisherSdk] no texts for language '" + code + "'; keeping '" +
                                  _language + "'");
        return false;
    }
    _language = code;
    return true;
}

}  // namespace Platform::PublisherSdk
