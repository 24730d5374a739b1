/*
 * Finds content files by relative path, reads them and caches the parsed JSON. A request is first
 * checked for forms that could lead out of the roots, then given its extension, looked up root by
 * root and read whole; Load goes on to parse the text and keep the result. Roots, cache and
 * generation counter form one state that the static methods share without a lock. Changing the
 * roots goes through ClearCache, so old values are dropped and the counter moves in the same call.
 */
#include "engine/Core/Resources.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <unordered_map>

#include "engine/Core/Debug.h"
#include "engine/Serialization/JsonText.h"

namespace Engine {

namespace {

struct ResourcesState {
    std::vector<std::filesystem::path> roots{PLANE_GAME_CONTENT_DIR, PLANE_GAME_GENERATED_DIR};
    std::unordered_map<std::string, nlohmann::json> cache;
    uint64_t generation = 0;
};

ResourcesState& State() {
    static ResourcesState state;
    return state;
}

// Adds the dot only where it is missing: "Tables/Prices" with "csv" or ".csv" gives
// "Tables/Prices.csv", and an empty extension leaves the path as it is.
std::string WithExtension(std::string_view path, std::string_view extension) {
    std::string file(path);
    if (!extension.empty() && extension.front() != '.') file += '.';
    file += extension;
    return file;
}

bool IsSafeExtension(std::string_view extension) {
    return extension.find_first_of("/\\") == std::string_view::npos &&
           extension.find('\0') == std::string_view::npos && extension.find("..") == std::string_view::npos;
}

// First root holding the file as a regular file.
std::optional<std::filesystem::path> Find(const std::string& relative) {
    for (const auto& root : State().roots) {
        std::filesystem::path candidate = root / relative;
        // With an error code the check returns false instead of throwing, so a root that can't be
        // examined just passes the search on to the next one.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Taken whole from the stream's buffer: a character at a time costs more than parsing it.
    std::ostringstream text;
    // An empty file sets failbit on text, not on in, so it comes back as an empty string and not
    // as a failure.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// Validates the request and reads the file; logs and returns nothing on any failure.
std::optional<std::string> ReadResource(std::string_view path, std::string_view extension) {
    if (!Resources::IsSafeRelativePath(path) || !IsSafeExtension(extension)) {
        Debug::LogError("[Resources] refused resource path \"" + std::string(path) + "\" (" +
                        std::string(extension) + "): must be relative without \"..\"");
        return std::nullopt;
    }
    std::string relative = WithExtension(path, extension);
    auto file = Find(relative);
    if (!file) {
        Debug::LogWarning("[Resources] resource not found: " + relative);
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) Debug::LogError("[Resources] cannot read resource: " + file->string());
    return text;
}

}  // namespace

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    // Rooted forms on any platform: "/x", "\x", "C:x".
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;
    size_t start = 0;
    // The bound includes size(), which also ends the loop after the last piece. For "a/../b" the
    // pieces are "a" and then "..", which refuses the path; "a..b" is a single piece and passes.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<nlohmann::json> Resources::Load(std::string_view path) {
    ResourcesState& s = State();
    std::string key(path);
    // Returns a copy, so callers can change their value without touching the cached one.
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;

    auto text = ReadResource(path, ".json");
    if (!text) return std::nullopt;
    try {
        nlohmann::json parsed = JsonText::ParseOrThrow(*text);
        // Only a successful parse is kept; a missing or malformed file is searched for and logged
        // again on the next call.
        s.cache.emplace(key, parsed);
        return parsed;
    } catch (const std::exception& e) {
        Debug::LogError("[Resources] malformed JSON in " + WithExtension(path, ".json") + ": " + e.what());
        return std::nullopt;
    }
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view extension) {
    return ReadResource(path, extension);
}

bool Resources::Exists(std::string_view path, std::string_view extension) {
    if (!IsSafeRelativePath(path) || !IsSafeExtension(extension)) return false;
    return Find(WithExtension(path, extension)).has_value();
}

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    State().roots = std::move(roots);
    ClearCache();
}

void Resources::ResetRoots() {
    SetRoots({PLANE_GAME_CONTENT_DIR, PLANE_GAME_GENERATED_DIR});
}

const std::vector<std::filesystem::path>& Resources::roots() {
    return State().roots;
}

void Resources::ClearCache() {
    State().cache.clear();
    ++State().generation;
}

uint64_t Resources::generation() {
    return State().generation;
}

}  // namespace Engine
