#pragma once
// The save file on disk. A write goes to the path with ".tmp" appended (created afresh, never
// through a link planted there), is flushed and synced to the disk, and only then renamed over the
// save file, so that at every moment (a killed process, a power cut) the save file holds either
// the previous save or the new one, whole. A file that cannot be read as a save is moved aside to
// the first free "<path>.corrupt-<n>", so earlier copies are never replaced; a file that loaded
// with repairs can be copied there the same way. Errors come back as a status or false with a
// reason; nothing here throws.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Game::Managers {

class PersistentDataFile {
public:
    enum class ReadStatus { Read, Missing, Failed };
    using ReadFunction =
        std::function<ReadStatus(const std::string& path, std::vector<uint8_t>& bytes, std::string* error)>;

    /// Largest file Read accepts; a save record is a few kilobytes.
    static constexpr size_t MaxFileBytes = size_t{64} << 20;
    /// Copies set aside beyond this many are not made.
    static constexpr int MaxAsideCopies = 1000;

    explicit PersistentDataFile(std::string path) : _path(std::move(path)) {}

    const std::string& path() const { return _path; }
    std::string temporaryPath() const { return _path + ".tmp"; }
    /// The numbered path of a copy set aside.
    std::string asidePath(int number) const { return _path + ".corrupt-" + std::to_string(number); }

    bool Exists() const;
    /// The whole file into bytes. A path that is not a regular file, or a file too large to hold,
    /// fails without blocking.
    ReadStatus Read(std::vector<uint8_t>& bytes, std::string* error) const;
    /// Replaces the save file with bytes, through the temporary file.
    bool Write(std::span<const uint8_t> bytes, std::string* error) const;
    /// Moves the save file to the first free numbered aside path; that path, or empty (with a
    /// reason) when it could not be moved.
    std::string MoveAside(std::string* error) const;
    /// Copies the save file to the first free numbered aside path, synced; the path or empty.
    std::string CopyAside(std::string* error) const;

    /// Replaces how every save file is read, for tests that make reading fail; empty restores the
    /// plain read.
    static void SetReadFunction(ReadFunction read);

private:
    ReadStatus ReadFromDisk(std::vector<uint8_t>& bytes, std::string* error) const;

    std::string _path;
};

}  // namespace Game::Managers
