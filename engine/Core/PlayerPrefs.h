#pragma once
// Small typed key-value store for settings and counters (not for player progress, which has its
// own save file). Each key holds one int, float or string; reading a key as another type gives the
// default. Without Open() everything lives in memory only.
//
// Once opened on a file, Save() writes the whole store to "<file>.tmp", flushes it to disk and
// renames it over the file, so a kill at any moment leaves either the old or the new contents.
// A leftover temp file at Open() belongs to a save that never completed and is discarded. A file
// that cannot be read as a preferences file is renamed to "<file>.corrupt-<n>" and the store
// starts empty.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
    /// Backs the store with filePath (usually "prefs.json" in the data folder) and loads it,
    /// replacing what is in memory. An earlier file with unsaved changes is flushed first.
    static void Open(const std::filesystem::path& filePath);
    /// The backing file, empty when the store is in memory only.
    static const std::filesystem::path& filePath();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the store to its file atomically; true when written (or nothing to write to).
    /// On failure the file keeps its previous contents and the error is logged.
    static bool Save();
    /// Saves when something changed since the last save; the runner calls it when the app quits.
    static bool Flush();
    /// Whether there are changes not yet written to the file.
    static bool HasUnsavedChanges();

    /// Forgets the file and every value without saving (tests start clean with this).
    static void Reset();
};

}  // namespace Engine
