#pragma once
// Read-only built-in content addressed by a relative path without extension:
// Load("Configs/EconomyConfig") reads "<root>/Configs/EconomyConfig.json". Roots are searched in
// order; by default the source content folder, then the folder of build-generated content.
//
// Paths come from data (configs name other configs, levels name bundles), so they are treated as
// outside input: absolute paths and ".." components are refused. A missing resource logs a
// warning, a malformed one an error with the parser's message; both return nothing. Parsed JSON
// is cached per path, since content does not change while the game runs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class Resources {
public:
    /// The parsed "<path>.json" from the first root that has it; nothing when missing or malformed.
    static std::optional<nlohmann::json> Load(std::string_view path);
    /// The raw text of "<path><extension>" (extension with or without its leading dot, e.g. ".csv").
    static std::optional<std::string> LoadText(std::string_view path, std::string_view extension);
    /// Whether "<path><extension>" exists in some root; logs nothing for a missing file.
    static bool Exists(std::string_view path, std::string_view extension = ".json");

    /// Replaces the searched roots (tests, an installed game); also clears the cache.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    /// Back to the build's content and generated folders; also clears the cache.
    static void ResetRoots();
    static const std::vector<std::filesystem::path>& roots();
    static void ClearCache();
    /// Moves whenever the roots change or the cache is cleared: what is built from resources can
    /// be kept while it stays the same.
    static uint64_t generation();

    /// True for a relative path with no ".." component, no empty text and no NUL; used for
    /// every request.
    static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace Engine
