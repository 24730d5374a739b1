#pragma once
// The save file on disk. A write goes to the path with ".tmp" appended, is flushed and synced to
// the disk, and only then renamed over the save file, so that at every moment (a killed process,
// a power cut) the save file holds either the previous save or the new one, whole. A file that cannot
// be read as a save is moved aside to the path with ".corrupt" appended rather than overwritten.
// Errors come back as false with a reason; nothing here throws.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Game::Managers {

class PersistentDataFile {
public:
    enum class ReadStatus { Read, Missing, Failed };

    /// Largest file Read accepts; a save record is a few kilobytes.
    static constexpr size_t MaxFileBytes = size_t{64} << 20;

    explicit PersistentDataFile(std::string path) : _path(std::move(path)) {}

    const std::string& path() const { return _path; }
    std::string temporaryPath() const { return _path + ".tmp"; }
    std::string corruptPath() const { return _path + ".corrupt"; }

    bool Exists() const;
    /// The whole file into bytes.
    ReadStatus Read(std::vector<uint8_t>& bytes, std::string* error) const;
    /// Replaces the save file with bytes, through the temporary file.
    bool Write(std::span<const uint8_t> bytes, std::string* error) const;
    /// Moves the save file to the corrupt path (replacing an older one there).
    bool KeepAside(std::string* error) const;

private:
    std::string _path;
};

}  // namespace Game::Managers
